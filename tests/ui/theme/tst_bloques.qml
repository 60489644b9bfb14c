import QtQuick
import QtTest
import Tarvo.Theme

// Every building block, created and drawn in both themes and then switched to the other
// one, without a single warning.
TestCase {
    id: caso
    name: "Bloques"
    width: 700
    height: 500
    when: windowShown
    visible: true

    readonly property var bloques: [
        ["Card", "Card { padding: 20; Texto { text: 'Contenido' } }"],
        ["H", "H { text: 'Cobranza'; sub: 'Registra los pagos de cada apartamento.' }"],
        ["H without sub", "H { text: 'Inicio' }"],
        ["Badge token", "Badge { text: 'al día ✓'; color: 'green' }"],
        ["Badge colour", "Badge { text: 'Debe'; color: Tema.danger }"],
        ["Sec", "Sec { icon: '🏢'; title: 'Datos'; Texto { text: 'x' } }"],
        ["Modal", "Modal { title: 'Pago'; sub: 'Apto 1'; Texto { text: 'x' } footer: [ BotonPrimario { text: 'Ok' } ] }"],
        ["Modal without footer", "Modal { title: 'Pago'; Texto { text: 'x' } }"],
        ["Icon", "Row { Repeater { model: Tema.iconos; Icon { required property string modelData; name: modelData } } }"],
        ["Icon unknown", "Icon { name: 'nada'; size: 20 }"],
        ["Icon thin", "Icon { name: 'lock'; size: 48; strokeWidth: 1.6 }"],
        ["LogoTarvo", "LogoTarvo { }"],
        ["LogoTile 58", "LogoTile { size: 58 }"],
        ["LogoTile 40", "LogoTile { size: 40 }"],
        ["TemaFlotante", "TemaFlotante { theme: Tema.theme }"],
        ["Campo", "Column { Repeater { model: ['asistente', 'estandar', 'extra', 'pin', 'cambioPin']; Campo { required property string modelData; variant: modelData; placeholderText: modelData } } }"],
        ["Seleccion", "Seleccion { model: ['Pago móvil', 'Zelle', 'Efectivo']; currentIndex: 1 }"],
        ["Seleccion open", "Seleccion { model: [{ n: 'Agua' }, { n: 'Luz' }]; textRole: 'n'; Component.onCompleted: popup.open() }"],
        ["Etiqueta", "Etiqueta { text: 'Nombre'; asistente: true }"],
        ["BotonPrimario", "Row { BotonPrimario { text: 'Guardar' } BotonPrimario { text: 'No'; enabled: false } }"],
        ["BotonSecundario", "BotonSecundario { text: 'Imprimir'; iconName: 'printer'; lift: true }"],
        ["BotonAgregar", "BotonAgregar { text: '+ Agregar' }"],
        ["BotonPeligro", "BotonPeligro { text: 'Eliminar'; iconName: 'trash' }"],
        ["BotonOpcion", "Row { BotonOpcion { text: 'A'; checked: true } BotonOpcion { text: 'B' } }"],
        ["CajaInfo", "CajaInfo { width: 300; text: 'Un <b>aviso</b> útil.' }"],
        ["Texto", "Texto { text: 'Hola'; titulo: true; fontSize: 12.5 }"],
        ["BarraDesplazamiento", "Flickable { width: 100; height: 100; contentHeight: 400; ScrollBar.vertical: BarraDesplazamiento { } }"],
        ["FondoVentana", "FondoVentana { width: 700; height: 500 }"],
        ["FadeUp", "Item { id: p; width: 50; height: 50; FadeUp { target: p } }"],
        ["Pop", "Item { id: p; width: 50; height: 50; Pop { target: p } }"]
    ]

    function init() {
        failOnWarning(/.*/);
    }
    function cleanup() {
        Tema.theme = "dark";
    }

    // A badge named by a token or a fixed colour's name is drawn in that colour, never in the
    // black of a name the theme does not know ("Sin identificar" in "danger" was near-black).
    function test_badgeColourNames_data() {
        return [
            { tag: "accent", nombre: "accent", color: () => Tema.accent },
            { tag: "warm", nombre: "warm", color: () => Tema.warm },
            { tag: "danger", nombre: "danger", color: () => Tema.danger },
            { tag: "success", nombre: "success", color: () => Tema.success }
        ];
    }
    function test_badgeColourNames(data) {
        for (const tema of ["dark", "light"]) {
            Tema.theme = tema;
            const b = createTemporaryQmlObject("import Tarvo.Theme; Badge { text: 'x'; color: '" + data.nombre + "' }", caso);
            verify(Qt.colorEqual(b.tono, data.color()), tema + ": " + b.tono);
        }
    }

    function test_block_data() {
        let casos = [];
        for (const [nombre, qml] of bloques)
            for (const tema of ["dark", "light"])
                casos.push({ tag: nombre + " " + tema, qml: qml, tema: tema });
        return casos;
    }
    function test_block(data) {
        Tema.theme = data.tema;
        const bloque = createTemporaryQmlObject(
            "import QtQuick; import QtQuick.Controls; import QtQuick.Layouts; import Tarvo.Theme; " + data.qml, caso);
        verify(bloque, data.tag);
        grabImage(caso); // renders the whole window, the overlay included
        Tema.theme = data.tema === "dark" ? "light" : "dark";
        grabImage(caso);
    }
}
