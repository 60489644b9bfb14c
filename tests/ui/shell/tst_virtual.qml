import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens

// A list screen builds only the rows in view: a month of 1,000 expenses, or 1,000 apartments
// in collections, creates a screenful of delegates, and scrolling to the end builds the last
// rows without building them all.
TestCase {
    id: caso
    name: "Virtual"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component {
        id: fabrica
        GastosCondo {
            width: caso.width
            height: caso.height
        }
    }

    Component {
        id: fabricaCobranza
        Cobranza {
            width: caso.width
            height: caso.height
        }
    }

    function filasConstruidas(lista, rol = "gastoId") {
        let n = 0;
        const hijos = lista.contentItem.children;
        for (let i = 0; i < hijos.length; ++i)
            if (hijos[i][rol] !== undefined)
                ++n;
        return n;
    }

    function test_milFilasConstruyenSoloLasVisibles() {
        banco.gastosDelMes(1000);
        const lista = createTemporaryObject(fabrica, caso);
        verify(lista !== null);
        tryCompare(lista, "count", 1000);
        waitForRendering(lista);
        const alInicio = filasConstruidas(lista);
        verify(alInicio > 0);
        verify(alInicio < 40, "filas construidas: " + alInicio);

        lista.positionViewAtEnd();
        waitForRendering(lista);
        verify(lista.itemAtIndex(999) !== null);
        verify(lista.itemAtIndex(0) === null);
        verify(filasConstruidas(lista) < 40, "filas construidas: " + filasConstruidas(lista));
    }

    function test_milAptosEnCobranzaConstruyenSoloLosVisibles() {
        banco.aptosConDeuda(1000);
        const lista = createTemporaryObject(fabricaCobranza, caso);
        verify(lista !== null);
        tryCompare(lista, "count", 1000);
        waitForRendering(lista);
        const alInicio = filasConstruidas(lista, "aptoId");
        verify(alInicio > 0);
        verify(alInicio < 40, "filas construidas: " + alInicio);

        lista.positionViewAtEnd();
        waitForRendering(lista);
        verify(lista.itemAtIndex(999) !== null);
        verify(lista.itemAtIndex(0) === null);
        verify(filasConstruidas(lista, "aptoId") < 40,
               "filas construidas: " + filasConstruidas(lista, "aptoId"));
    }
}
