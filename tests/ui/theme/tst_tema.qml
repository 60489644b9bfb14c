import QtQuick
import QtTest
import Tarvo.Theme

// The two palettes, the choice between them, the recolouring and the icon table.
TestCase {
    id: caso
    name: "Tema"
    width: 400
    height: 300
    when: windowShown
    visible: true

    function cleanup() {
        Tema.theme = "dark";
    }

    // Colours compared channel by channel to the nearest 8-bit step.
    function mismoColor(a, b) {
        const ca = Qt.color(a), cb = Qt.color(b);
        const cerca = (x, y) => Math.abs(x - y) <= 1.01 / 255;
        return cerca(ca.r, cb.r) && cerca(ca.g, cb.g) && cerca(ca.b, cb.b) && cerca(ca.a, cb.a);
    }
    function verificarColor(actual, esperado, texto) {
        verify(mismoColor(actual, esperado), texto + ": " + actual + " ≠ " + esperado);
    }

    function test_storedValueSelectsPalette_data() {
        return [
            { tag: "dark", valor: "dark", oscuro: true },
            { tag: "light", valor: "light", oscuro: false },
            { tag: "empty", valor: "", oscuro: true },
            { tag: "capitalised", valor: "Light", oscuro: true },
            { tag: "damaged", valor: "{\"x\":", oscuro: true }
        ];
    }
    function test_storedValueSelectsPalette(data) {
        Tema.theme = data.valor;
        compare(Tema.theme, data.valor);
        compare(Tema.dark, data.oscuro);
        verificarColor(Tema.bg, data.oscuro ? "#0A0E14" : "#EEF1F6", "bg");
    }

    function test_palette_data() {
        const filas = [
            ["bg", "#0A0E14", "#EEF1F6"], ["card", "#0F1520", "#FFFFFF"],
            ["surface2", "#161E2B", "#F4F7FB"], ["line", Qt.rgba(1, 1, 1, 0.07), "#E3E9F1"],
            ["text", "#F4F7FB", "#0E1622"], ["text2", "#AEB9C7", "#45515F"],
            ["text3", "#6B7688", "#6B7788"], ["text4", "#465060", "#9AA6B5"],
            ["accent", "#6B8CAF", "#4A6B8C"], ["warm", "#F5A623", "#C7841A"],
            ["green", "#2ED8A3", "#0FA97C"]
        ];
        let casos = [];
        for (const [token, oscuro, claro] of filas) {
            casos.push({ tag: token + " dark", theme: "dark", token: token, color: oscuro });
            casos.push({ tag: token + " light", theme: "light", token: token, color: claro });
        }
        return casos;
    }
    function test_palette(data) {
        Tema.theme = data.theme;
        verificarColor(Tema[data.token], data.color, data.token);
    }

    function test_fixedColoursInBothThemes_data() {
        return [{ tag: "dark", theme: "dark" }, { tag: "light", theme: "light" }];
    }
    function test_fixedColoursInBothThemes(data) {
        Tema.theme = data.theme;
        verificarColor(Tema.gradientFrom, "#6B8CAF", "gradientFrom");
        verificarColor(Tema.gradientTo, "#8FAAC6", "gradientTo");
        verificarColor(Tema.ink, "#0B1018", "ink");
        verificarColor(Tema.danger, "#E5484D", "danger");
        verificarColor(Tema.success, "#2ED8A3", "success");
        verificarColor(Tema.accentTint, Qt.rgba(107 / 255, 140 / 255, 175 / 255, 0.12), "accentTint");
        verificarColor(Tema.white, "#FFFFFF", "white");
    }

    Component {
        id: pagina
        Item {
            width: 400
            height: 300
            property alias fondo: fondo
            property alias tarjeta: tarjeta
            property alias campo: campo
            property alias insignia: insignia
            FondoVentana {
                id: fondo
                anchors.fill: parent
            }
            Card {
                id: tarjeta
                x: 20
                y: 20
                width: 120
                height: 80
                shadow: false
            }
            Campo {
                id: campo
                x: 200
                y: 20
                width: 120
            }
            Badge {
                id: insignia
                x: 20
                y: 150
                text: "al día ✓"
                color: "green"
            }
        }
    }

    function pixel(item, x, y) {
        const imagen = grabImage(item);
        return Qt.rgba(imagen.red(x, y) / 255, imagen.green(x, y) / 255, imagen.blue(x, y) / 255, 1);
    }

    // Everything but the window background takes the new colours in the next frame; the
    // background fades to its new colour.
    function test_switchRecolours_data() {
        return [{ tag: "to light", desde: "dark", hacia: "light" }, { tag: "to dark", desde: "light", hacia: "dark" }];
    }
    function test_switchRecolours(data) {
        Tema.theme = data.desde;
        const p = createTemporaryObject(pagina, caso);
        waitForRendering(p);
        verificarColor(p.fondo.color, Tema.bg, "background before");

        Tema.theme = data.hacia;
        verify(!mismoColor(p.fondo.color, Tema.bg), "the background jumped instead of fading");
        waitForRendering(p);
        verificarColor(pixel(p.tarjeta, 60, 40), Tema.card, "card");
        verificarColor(pixel(p.campo, p.campo.width - 4, p.campo.height / 2), Tema.surface2, "field");
        verificarColor(p.insignia.tono, Tema.green, "badge");
        tryVerify(() => mismoColor(p.fondo.color, Tema.bg), 2000, "the background never reached bg");
    }

    Component {
        id: insigniaComp
        Badge {
            text: "x"
        }
    }
    // A token name follows the theme; any other colour stays as given.
    function test_badgeColour_data() {
        return [
            { tag: "token green", color: "green", esperado: () => Tema.green },
            { tag: "token accent", color: "accent", esperado: () => Tema.accent },
            { tag: "token warm", color: "warm", esperado: () => Tema.warm },
            { tag: "hex danger", color: "#E5484D", esperado: () => "#E5484D" },
            { tag: "colour value", color: Qt.rgba(0.2, 0.4, 0.6, 1), esperado: () => Qt.rgba(0.2, 0.4, 0.6, 1) }
        ];
    }
    function test_badgeColour(data) {
        const insignia = createTemporaryObject(insigniaComp, caso, { color: data.color });
        for (const tema of ["dark", "light", "dark"]) {
            Tema.theme = tema;
            verificarColor(insignia.tono, data.esperado(), tema);
        }
    }

    FontMetrics {
        id: medida
    }
    // The bundled families are registered under the names the files declare, and each
    // weight is a face of its own (a heavier face sets a wider line).
    function test_bundledFamilies_data() {
        return [
            { tag: "body", familia: () => Tema.fuenteCuerpo, prefijo: "DM Sans", pesos: [400, 500, 600, 700] },
            { tag: "titles", familia: () => Tema.fuenteTitulos, prefijo: "Outfit", pesos: [400, 500, 600, 700, 800, 900] }
        ];
    }
    function test_bundledFamilies(data) {
        const familia = data.familia();
        verify(familia.startsWith(data.prefijo), familia);
        verify(Qt.fontFamilies().includes(familia), familia + " is not registered");
        let anterior = 0;
        for (const peso of data.pesos) {
            medida.font = Qt.font({ family: familia, weight: peso, pixelSize: 40 });
            const ancho = medida.advanceWidth("TARVO Condominio 2024");
            verify(ancho > anterior, familia + " " + peso + ": " + ancho + " <= " + anterior);
            anterior = ancho;
        }
    }

    function test_iconTableNames() {
        const esperados = ["home", "wallet", "receipt", "banknote", "trending", "vault", "calc",
                           "shield", "lock", "unlock", "printer", "plus", "trash", "card", "phone",
                           "coin", "dollar", "download", "upload", "sun", "moon", "whatsapp"];
        compare(Tema.iconos.slice().sort(), esperados.sort());
    }

    Component {
        id: iconoComp
        Icon {
            size: 24
            color: "#FF0000"
        }
    }
    // Every name draws red strokes inside its square; an unknown one an empty square.
    function test_iconDraws_data() {
        let casos = Tema.iconos.map(n => ({ tag: n, nombre: n, dibuja: true }));
        casos.push({ tag: "unknown", nombre: "no-existe", dibuja: false });
        casos.push({ tag: "empty name", nombre: "", dibuja: false });
        return casos;
    }
    function test_iconDraws(data) {
        const icono = createTemporaryObject(iconoComp, caso, { name: data.nombre });
        compare(icono.width, 24);
        compare(icono.height, 24);
        const imagen = grabImage(icono);
        let rojos = 0;
        for (let y = 0; y < 24; ++y)
            for (let x = 0; x < 24; ++x)
                if (imagen.red(x, y) > 160 && imagen.green(x, y) < 90)
                    ++rojos;
        if (data.dibuja)
            verify(rojos >= 20, "only " + rojos + " stroke pixels");
        else
            compare(rojos, 0);
    }
}
