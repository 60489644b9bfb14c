import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// A stored PIN the program cannot read (its digest asks for more work than the program ever
// spends): the gate says so over the creation form, and the new PIN replaces the damaged one.
TestCase {
    id: caso
    name: "ClaveDanada"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    // Made after the store holds the damaged PIN: no view may use the state before.
    Component {
        id: conShell
        Shell {
            anchors.fill: parent
        }
    }

    function escribir(campo, texto) {
        campo.forceActiveFocus();
        for (const c of texto)
            keyClick(c);
    }

    function test_claveDanadaPideUnaNueva() {
        banco.iniciarCon("condo_pin", "$argon2id$v=19$m=65536,t=4294967295,p=1$KNMRscnU64Vdu1rTm+ahJQ$BQecl+MzMzSnNKqg9XORkc0WRhIidIQAwU2Z+hSyXko");
        banco.configurar(true);
        const shell = createTemporaryObject(conShell, caso);
        Navegacion.anchoVentana = 1000;
        Navegacion.go("admin");
        wait(0);
        const tarjeta = findChild(shell, "pinCard");
        const aviso = findChild(tarjeta, "avisoClave");
        verify(aviso.visible);
        compare(aviso.text, "⚠️ La clave guardada está dañada. Crea una nueva.");
        verify(findChild(tarjeta, "formaCreacion").visible);
        verify(!findChild(tarjeta, "formaEntrada").visible);

        escribir(findChild(tarjeta, "campoNueva"), "0258");
        escribir(findChild(tarjeta, "campoRepite"), "0258");
        mouseClick(findChild(tarjeta, "botonCrear"));
        verify(Candado.unlocked);
        wait(0);
        compare(findChild(shell, "puerta"), null);

        // Locked again, the gate asks for the new PIN and says nothing of damage.
        Candado.bloquear();
        wait(0);
        const entrada = findChild(shell, "pinCard");
        verify(findChild(entrada, "formaEntrada").visible);
        verify(!findChild(entrada, "avisoClave").visible);
        escribir(findChild(entrada, "campoPin"), "0258");
        keyClick(Qt.Key_Return);
        verify(Candado.unlocked);
    }
}
