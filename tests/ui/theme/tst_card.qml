import QtQuick
import QtTest
import Tarvo.Theme

// A card's edges show its border over its own fill, whatever lies beneath: the same colour
// along all four sides over two very different backgrounds, and distinct from the fill.
TestCase {
    id: caso
    name: "Card"
    width: 300
    height: 200
    when: windowShown
    visible: true

    Component {
        id: sobreFranjas
        Item {
            property alias card: tarjeta
            width: 200
            height: 120
            Rectangle {
                width: 200
                height: 60
                color: Tema.accent
            }
            Rectangle {
                y: 60
                width: 200
                height: 60
                color: Tema.bg
            }
            Card {
                id: tarjeta
                x: 20
                y: 20
                width: 160
                height: 80
                shadow: false
            }
        }
    }

    function cleanup() {
        Tema.theme = "dark";
    }

    function test_borderOverTheFill_data() {
        return [
            { tag: "dark, line", tema: "dark", borde: undefined },
            { tag: "light, translucent border", tema: "light", borde: Tema.tinte(Tema.danger, 60) }
        ];
    }
    function test_borderOverTheFill(data) {
        Tema.theme = data.tema;
        const escena = createTemporaryObject(sobreFranjas, caso);
        if (data.borde !== undefined)
            escena.card.borderColor = data.borde;
        const imagen = grabImage(escena);
        const borde = imagen.pixel(20, 80).toString();  // left side, over bg
        const lados = [
            ["left side over accent", 20, 40],
            ["right side over accent", 179, 40],
            ["right side over bg", 179, 80],
            ["top side over accent", 100, 20],
            ["bottom side over bg", 100, 99]
        ];
        for (const [lado, x, y] of lados)
            compare(imagen.pixel(x, y).toString(), borde, lado);
        verify(imagen.pixel(100, 60).toString() !== borde, "the border is not drawn");
    }
}
