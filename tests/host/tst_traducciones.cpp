#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include "host/Traducciones.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char nombre[] = "tst_traducciones";
  static char* argv[] = {nombre, nullptr};
  static auto* a = new QCoreApplication(argc, argv);
  return *a;
}

// Qt's Spanish catalog of the dialogs and boxes, where the Debian package puts it.
QString catalogoBase() {
  return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
      .filePath(QStringLiteral("qtbase_es.qm"));
}

// Takes every translator the test installed out of the application again.
void quitarTodos() {
  for (QTranslator* t : app().findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

class Traducciones : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    if (!QFile::exists(catalogoBase()))
      GTEST_SKIP() << "Falta " << catalogoBase().toStdString()
                   << ": scripts/deps instala el paquete qt6-translations-l10n.";
  }
  void TearDown() override { quitarTodos(); }
};

TEST_F(Traducciones, TheButtonsOfQtsDialogsComeOutInSpanish) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

  const QStringList instalados = host::traducciones::instalar(app());

  ASSERT_FALSE(instalados.isEmpty());
  EXPECT_TRUE(instalados.first().endsWith(QStringLiteral("qtbase_es.qm")))
      << instalados.join(QLatin1Char(' ')).toStdString();
  // The buttons of the file chooser and the message boxes, and the print dialog's own words.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Guardar"));
  EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
}

TEST_F(Traducciones, TheProgramsOwnFolderComesFirst) {
  // The layout of a Windows install: the catalogs in "translations" beside the program.
  QTemporaryDir programa;
  ASSERT_TRUE(programa.isValid());
  const QString propia = programa.filePath(QStringLiteral("qtbase_es.qm"));
  ASSERT_TRUE(QFile::copy(catalogoBase(), propia));

  const QStringList instalados = host::traducciones::instalar(
      app(), {programa.path(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)});

  ASSERT_FALSE(instalados.isEmpty());
  EXPECT_EQ(QFileInfo(instalados.first()).absolutePath(), QFileInfo(propia).absolutePath());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(Traducciones, NoCatalogAnywhereLeavesQtsOwnWords) {
  QTemporaryDir vacia;
  ASSERT_TRUE(vacia.isValid());

  EXPECT_TRUE(host::traducciones::instalar(app(), {vacia.path()}).isEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
