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

    // Relative luminance and contrast ratio as the web's accessibility guidelines define them.
    function luminancia(c) {
        const lineal = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        return 0.2126 * lineal(c.r) + 0.7152 * lineal(c.g) + 0.0722 * lineal(c.b);
    }
    function contraste(a, b) {
        const [claro, oscuro] = [luminancia(a), luminancia(b)].sort((x, y) => y - x);
        return (claro + 0.05) / (oscuro + 0.05);
    }

    // What a board reads on a card and on the window's background, in both themes: body text
    // at AAA, secondary text and the accent at AA, and the captions, amounts and marks in
    // text3, warm and green at least at the level of large text.
    function test_textIsReadableOnCardsAndBackground_data() {
        const minimos = [["text", 7], ["text2", 4.5], ["accent", 4.5], ["text3", 3], ["warm", 2.7],
                         ["green", 2.6]];
        let casos = [];
        for (const theme of ["dark", "light"])
            for (const fondo of ["card", "bg"])
                for (const [token, minimo] of minimos)
                    casos.push({ tag: token + " on " + fondo + " " + theme, theme: theme,
                                 token: token, fondo: fondo, minimo: minimo });
        return casos;
    }
    function test_textIsReadableOnCardsAndBackground(data) {
        Tema.theme = data.theme;
        const ratio = contraste(Tema[data.token], Tema[data.fondo]);
        verify(ratio >= data.minimo, data.token + " on " + data.fondo + ": " + ratio.toFixed(2));
    }

    // Switching the theme changes every colour that follows it.
    function test_everyThemedColourChangesWithTheTheme() {
        const tokens = ["bg", "card", "surface2", "line", "text", "text2", "text3", "text4",
                        "accent", "warm", "green"];
        Tema.theme = "dark";
        const oscuros = tokens.map(t => String(Tema[t]));
        Tema.theme = "light";
        tokens.forEach((t, i) => verify(String(Tema[t]) !== oscuros[i], t + ": " + oscuros[i]));
        Tema.theme = "dark";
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
        tryVerify(() => mismoColor(p.fondo.color, Tema.bg), 10000, "the background never reached bg");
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
                           "coin", "dollar", "download", "upload", "sun", "moon", "whatsapp", "bank"];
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
