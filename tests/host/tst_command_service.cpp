/*
 * Exercises the queued backup service against a temporary folder, through its typed calls and
 * through calls by name. Work handed to the service runs in call order on another thread, and its
 * result comes back through the event loop of the thread that owns the context object. The tests
 * therefore start commands, pump events with `esperar` until the expected answers arrive, and only
 * then check what was recorded or what is on disk. Where timing matters, a promise holds the
 * worker still or signals how far it has got.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <future>
#include <memory>

#include "host/CommandService.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;
using host::CommandResult;
using host::CommandService;
using store::esExito;
using store::Result;

namespace {

/** The service on a backup folder in a temporary folder; m_ctx receives results. */
class Servicio : public testing::Test {
 protected:
  fs::path carpeta() const { return m_tmp / "copias"; }
  // The path is captured by value, so the resolver keeps its own copy and does not depend on the
  // fixture when the service calls it.
  CommandService::Carpeta resolutor() const {
    return [c = carpeta()] { return std::optional<fs::path>(c); };
  }
  pruebas::Carpeta m_tmp;
  QObject m_ctx;
};

TEST_F(Servicio, CommandsRunInCallOrderAndAnswerOnTheCallersThread) {
  CommandService s(resolutor());
  std::vector<std::string> orden;
  std::vector<std::string> listado;
  bool enHiloPrincipal = true;
  // Builds a callback that logs its label, adding "!" on failure: a failed first write would log
  // "write a!" and break the comparison below. The label is captured by copy because `que` is gone
  // once `anotar` returns, long before the answer arrives.
  auto anotar = [&](std::string que) {
    return [&, que](Result<std::monostate> r) {
      // Accumulates with &&, so a single answer on the wrong thread leaves the flag false whatever
      // follows.
      enHiloPrincipal = enHiloPrincipal && QThread::currentThread() == m_ctx.thread();
      orden.push_back(que + (esExito(r) ? "" : "!"));
    };
  };
  s.write("a.json", std::string("1"), &m_ctx, anotar("write a"));
  s.write("b.json", std::string("2"), &m_ctx, anotar("write b"));
  s.remove("a.json", &m_ctx, anotar("delete a"));
  s.list(&m_ctx, [&](Result<std::vector<std::string>> r) {
    orden.push_back("list");
    listado = std::get<0>(r);
  });
  ASSERT_TRUE(pruebas::esperar([&] { return orden.size() == 4; }));
  EXPECT_EQ(orden, (std::vector<std::string>{"write a", "write b", "delete a", "list"}));
  EXPECT_EQ(listado, std::vector<std::string>{"b.json"});  // the list saw the earlier commands
  EXPECT_TRUE(enHiloPrincipal);
}

TEST_F(Servicio, TheCallerNeverWaitsForTheDisk) {
  CommandService s(resolutor());
  std::promise<void> soltar;
  // Shared because `std::function` needs a copyable callable, and a plain future can only be
  // moved.
  auto soltado = soltar.get_future().share();
  bool escrito = false;
  // The contents cannot be produced until the test lets them: a waiting call would hang here.
  s.write("c.json", std::function<std::string()>([soltado] {
            soltado.wait();
            return std::string("listo");
          }),
          &m_ctx, [&](Result<std::monostate> r) { escrito = esExito(r); });
  EXPECT_FALSE(escrito);
  // Must come before the service goes out of scope: its destruction finishes the queued commands,
  // and this one cannot finish until released.
  soltar.set_value();
  ASSERT_TRUE(pruebas::esperar([&] { return escrito; }));
  EXPECT_EQ(pruebas::leerArchivo(carpeta() / "c.json"), "listo");
}

TEST_F(Servicio, AResultWhoseCallerIsGoneIsDropped) {
  CommandService s(resolutor());
  std::promise<void> soltar;
  auto soltado = soltar.get_future().share();
  int entregados = 0;
  // Created with new so that the test picks the moment the context dies, while the first command
  // is still held by the promise.
  auto* efimero = new QObject;
  s.write("c.json", std::function<std::string()>([soltado] {
            soltado.wait();
            return std::string("x");
          }),
          efimero, [&](Result<std::monostate>) { ++entregados; });
  s.list(efimero, [&](Result<std::vector<std::string>>) { ++entregados; });
  delete efimero;  // destroyed while its commands are still queued
  soltar.set_value();

  // A result already posted when the caller goes is dropped too: the command after it tells
  // (without running the event loop) that the worker has finished it.
  auto* otro = new QObject;
  std::promise<void> hecho;
  s.list(otro, [&](Result<std::vector<std::string>>) { ++entregados; });
  // Producing these contents is the signal. Commands run in order, so when the worker gets here
  // the list before it is done, yet its result is undelivered because this thread has pumped no
  // events.
  s.write("d.json", std::function<std::string()>([&hecho] {
            hecho.set_value();
            return std::string("y");
          }),
          nullptr, nullptr);
  hecho.get_future().wait();
  delete otro;
  bool listo = false;
  // A last command with a living context marks the end of the queue: once it answers, an earlier
  // result that was still deliverable would have been counted.
  s.list(&m_ctx, [&](Result<std::vector<std::string>>) { listo = true; });
  ASSERT_TRUE(pruebas::esperar([&] { return listo; }));
  pruebas::vaciarEventos();
  EXPECT_EQ(entregados, 0);
  EXPECT_TRUE(fs::exists(carpeta() / "c.json"));  // the work itself was done
}

// Passes neither context nor callback, so leaving the inner scope is the only thing that waits for
// the twenty writes, c0.json to c19.json.
TEST_F(Servicio, QueuedCommandsFinishBeforeTheServiceIsGone) {
  {
    CommandService s(resolutor());
    for (int i = 0; i < 20; ++i) {
      std::string nombre = "c";
      nombre += std::to_string(i);
      nombre += ".json";
      s.write(std::move(nombre), std::string(1000, 'x'), nullptr, nullptr);
    }
  }
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta())) ++n;
  EXPECT_EQ(n, 20);
}

TEST_F(Servicio, VerifyChecksTheFileOnDiskAwayFromTheCallersThread) {
  CommandService s(resolutor());
  s.write("c.json", std::string("{}"), nullptr, nullptr);
  std::vector<bool> aceptada;
  bool fueraDelHilo = true;
  // Makes the check that the worker runs on the text read back. It records its thread as well, and
  // the test reads that flag only after all three answers are in.
  auto esperado = [&](std::string texto) {
    return [&, texto](std::string_view leido) {
      fueraDelHilo = fueraDelHilo && QThread::currentThread() != m_ctx.thread();
      return leido == texto;
    };
  };
  auto anotar = [&](Result<std::monostate> r) { aceptada.push_back(esExito(r)); };
  s.verify("c.json", esperado("{}"), &m_ctx, anotar);
  s.verify("c.json", esperado("{\"otra\":1}"), &m_ctx, anotar);
  s.verify("no-existe.json", esperado(""), &m_ctx, anotar);
  ASSERT_TRUE(pruebas::esperar([&] { return aceptada.size() == 3; }));
  EXPECT_EQ(aceptada, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(fueraDelHilo);
}

TEST_F(Servicio, WithoutADataFolderEveryCommandFails) {
  CommandService s([] { return std::optional<fs::path>(); });
  // Counts failures only, so a command that succeeded would leave the count below 2 and the wait
  // would fail.
  int fallos = 0;
  s.list(&m_ctx, [&](Result<std::vector<std::string>> r) { fallos += !esExito(r); });
  s.write("c.json", std::string("x"), &m_ctx,
          [&](Result<std::monostate> r) { fallos += !esExito(r); });
  ASSERT_TRUE(pruebas::esperar([&] { return fallos == 2; }));
}

/** A call by name and how it must be answered. */
struct CasoInvocar {
  const char* comando;
  QVariantMap args;
  bool ok;
  const char* errorContiene;  // for failures: the command or argument the text names
};

/** Calls by name over the table of calls. */
class Invocar : public Servicio, public testing::WithParamInterface<CasoInvocar> {};

TEST_P(Invocar, NamedArgumentsAreCheckedAndAnswered) {
  CommandService s(resolutor());
  const auto& c = GetParam();
  std::optional<CommandResult> r;
  s.invoke(QString::fromLatin1(c.comando), c.args, &m_ctx, [&](CommandResult x) { r = x; });
  // No events have been pumped since the call, so an answer here could only have been given inside
  // `invoke` itself.
  EXPECT_FALSE(r.has_value());  // always answered later
  ASSERT_TRUE(pruebas::esperar([&] { return r.has_value(); }));
  EXPECT_EQ(r->ok, c.ok) << r->error.toStdString();
  if (!c.ok) {
    EXPECT_TRUE(r->error.contains(QLatin1String(c.errorContiene))) << r->error.toStdString();
  }
}

// The number 5 and the one-item list are values QVariant could turn into text, so these rows
// require the argument's type to be checked rather than converted. "../x" is proper text and fails
// later, on the name rule.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Invocar,
    testing::Values(CasoInvocar{"backup_write", {{"name", "c.json"}, {"contents", "{}"}}, true, ""},
                    CasoInvocar{"backup_write", {{"name", "c.json"}}, false, "contents"},
                    CasoInvocar{"backup_write", {{"name", 5}, {"contents", "{}"}}, false, "name"},
                    CasoInvocar{"backup_read", {}, false, "backup_read"},
                    CasoInvocar{"backup_delete", {{"name", QStringList{"a"}}}, false, "name"},
                    CasoInvocar{
                        "backup_delete", {{"name", "../x"}}, false, "nombre de copia invalido"},
                    CasoInvocar{"backup_list", {}, true, ""},
                    CasoInvocar{"backup_format", {}, false, "backup_format"}));

TEST_F(Servicio, InvokeGivesNullTextAndListValues) {
  CommandService s(resolutor());
  std::vector<CommandResult> r;
  // Answers arrive in call order, so the indexes below match the calls: 0 the write, 1 the read, 2
  // the list.
  auto guardar = [&](CommandResult x) { r.push_back(x); };
  s.invoke("backup_write", {{"name", "c.json"}, {"contents", QString::fromUtf8("ñ")}}, &m_ctx,
           guardar);
  s.invoke("backup_read", {{"name", "c.json"}}, &m_ctx, guardar);
  s.invoke("backup_list", {}, &m_ctx, guardar);
  ASSERT_TRUE(pruebas::esperar([&] { return r.size() == 3; }));
  EXPECT_TRUE(r[0].ok && r[0].value.isNull());
  EXPECT_EQ(r[1].value.toString(), QString::fromUtf8("ñ"));
  EXPECT_EQ(r[2].value.toStringList(), QStringList{"c.json"});
}

}  // namespace
