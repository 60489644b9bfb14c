import QtQuick
import QtTest
import Tarvo.Theme

// The button family: the hover lift and the colours each style takes in its states.
TestCase {
    id: caso
    name: "Botones"
    width: 400
    height: 200
    when: windowShown
    visible: true

    function cleanup() {
        Tema.theme = "dark";
        mouseMove(caso, caso.width - 1, caso.height - 1);
    }

    function test_hoverLift_data() {
        return [
            { tag: "with lift", qml: "BotonSecundario { text: 'Edificio'; lift: true }", dy: -2 },
            { tag: "without lift", qml: "BotonSecundario { text: 'Imprimir' }", dy: 0 },
            { tag: "disabled with lift", qml: "BotonPrimario { text: 'No'; lift: true; enabled: false }", dy: 0 }
        ];
    }
    function test_hoverLift(data) {
        const boton = createTemporaryQmlObject("import Tarvo.Theme; " + data.qml, caso);
        boton.x = 40;
        boton.y = 40;
        compare(boton.transform[0].y, 0);
        mouseMove(boton, boton.width / 2, boton.height / 2);
        tryCompare(boton.transform[0], "y", data.dy);
        mouseMove(caso, caso.width - 1, caso.height - 1);
        tryCompare(boton.transform[0], "y", 0);
    }

    function test_styleColours_data() {
        return [
            { tag: "primary", qml: "BotonPrimario { text: 'a' }", texto: () => Tema.ink, degradado: true },
            { tag: "primary disabled", qml: "BotonPrimario { text: 'a'; enabled: false }", texto: () => Tema.text4, fondo: () => Tema.surface2, degradado: false },
            { tag: "secondary", qml: "BotonSecundario { text: 'a' }", texto: () => Tema.text2, fondo: () => Tema.surface2, borde: () => Tema.line, degradado: false },
            { tag: "add", qml: "BotonAgregar { text: 'a' }", texto: () => Tema.accent, borde: () => Tema.accent, degradado: false },
            { tag: "danger", qml: "BotonPeligro { text: 'a' }", texto: () => Tema.danger, fondo: () => "transparent", degradado: false },
            { tag: "choice selected", qml: "BotonOpcion { text: 'a'; checked: true }", texto: () => Tema.text, fondo: () => Tema.accentTint, borde: () => Tema.accent, degradado: false },
            { tag: "choice", qml: "BotonOpcion { text: 'a' }", texto: () => Tema.text3, fondo: () => Tema.surface2, borde: () => Tema.line, degradado: false }
        ];
    }
    function test_styleColours(data) {
        const boton = createTemporaryQmlObject("import Tarvo.Theme; " + data.qml, caso);
        for (const tema of ["dark", "light"]) {
            Tema.theme = tema;
            verify(Qt.colorEqual(boton.textColor, data.texto()), tema + " text " + boton.textColor);
            compare(boton.gradientFill, data.degradado, tema + " gradient");
            if (data.fondo)
                verify(Qt.colorEqual(boton.fillColor, data.fondo()), tema + " fill " + boton.fillColor);
            if (data.borde)
                verify(Qt.colorEqual(boton.borderColor, data.borde()), tema + " border " + boton.borderColor);
        }
    }
}
