import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The two layouts and the screens' places: the switch at 860 px keeps the screen and the
// lock, and no place of either layout warns in either theme.
TestCase {
    id: caso
    name: "Disenos"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    Binding {
        target: Tema
        property: "theme"
        value: Datos.theme
    }
    Shell {
        id: shell
        anchors.fill: parent
    }

    // A view left behind is deleted on the next turn of the event loop: let it go first.
    function hallar(nombre) {
        wait(0);
        return findChild(shell, nombre);
    }

    // A failed case leaves the building configured and the shell filling the window.
    function cleanup() {
        banco.configurar(true);
        shell.anchors.fill = caso;
        Navegacion.menuOpen = false;
    }

    function initTestCase() {
        banco.configurar(true);
        compare(Candado.crearClave("2580", "2580"), "");
    }

    function test_cambioDeDisenoConservaPantallaYCandado_data() {
        return [
            { tag: "860 → 859 cerrado", desde: 860, hasta: 859, estrecho: true, abierto: false },
            { tag: "860 → 859 abierto", desde: 860, hasta: 859, estrecho: true, abierto: true },
            { tag: "859 → 860 cerrado", desde: 859, hasta: 860, estrecho: false, abierto: false },
            { tag: "859 → 860 abierto", desde: 859, hasta: 860, estrecho: false, abierto: true }
        ];
    }
    function test_cambioDeDisenoConservaPantallaYCandado(d) {
        Navegacion.anchoVentana = d.desde;
        Navegacion.go("fondo");
        if (d.abierto)
            verify(Candado.intentarPin("2580"));
        else
            Candado.bloquear();

        Navegacion.anchoVentana = d.hasta;
        compare(Navegacion.isMobile, d.estrecho);
        compare(hallar("disenoEstrecho") !== null, d.estrecho);
        compare(hallar("disenoAncho") !== null, !d.estrecho);
        compare(Navegacion.screen, "fondo");
        compare(Candado.unlocked, d.abierto);
        compare(hallar("puerta") !== null, !d.abierto);
        compare(hallar("lugar_fondo") !== null, d.abierto);
    }

    function test_elegirEnElMenuEstrechoLoCierra() {
        Navegacion.anchoVentana = 500;
        Navegacion.go("home");
        mouseClick(hallar("botonMenu"));
        verify(Navegacion.menuOpen);
        verify(hallar("panelMenu").visible);

        mouseClick(hallar("nav_cobranza"));
        compare(Navegacion.screen, "cobranza");
        verify(!Navegacion.menuOpen);
        verify(!hallar("panelMenu").visible);
        verify(hallar("lugar_cobranza") !== null);
    }

    // The narrow menu lies between the bar and the page and is opaque: a page scrolled far down
    // shows nothing under its entries (its panel looks as it does over a page at its top).
    function test_menuEstrechoTapaLaPagina_data() {
        return [{ tag: "oscuro", tema: "dark" }, { tag: "claro", tema: "light" }];
    }
    function test_menuEstrechoTapaLaPagina(d) {
        if (Datos.theme !== d.tema)
            Datos.toggleTheme();
        Navegacion.anchoVentana = 600;
        Navegacion.menuOpen = false;
        verify(Candado.intentarPin("2580"));
        Navegacion.go("admin");
        const pagina = hallar("lugar_admin");
        verify(pagina !== null);
        Navegacion.menuOpen = true;
        waitForRendering(shell);
        const panel = hallar("panelMenu");
        const arriba = grabImage(shell);

        Navegacion.menuOpen = false;
        pagina.arriba = false;
        pagina.contentY = pagina.originY + 900;
        Navegacion.menuOpen = true;
        waitForRendering(shell);
        verify(pagina.contentY > pagina.originY + 300, "la página sigue desplazada");
        const desplazada = grabImage(shell);
        const r = panel.mapToItem(shell, 0, 0, panel.width, panel.height);
        let distintos = 0;
        for (let y = Math.ceil(r.y); y < r.y + r.height - 1; y += 5)
            for (let x = Math.ceil(r.x); x < r.x + r.width - 1; x += 5)
                if (!Qt.colorEqual(arriba.pixel(x, y), desplazada.pixel(x, y)))
                    ++distintos;
        compare(distintos, 0, "puntos del menú que muestran la página");
        Navegacion.menuOpen = false;
    }

    function foco() {
        return caso.Window.window.activeFocusItem;
    }

    // The navigation with the keyboard: Tab goes through the building selector, the entries
    // in the table's order and the theme button (the narrow layout's menu button first), and
    // Space opens the entry's screen.
    function test_navegacionConTeclado_data() {
        return [
            { tag: "ancho", ancho: 1000, menu: false },
            { tag: "estrecho", ancho: 500, menu: true }
        ];
    }
    function test_navegacionConTeclado(d) {
        Navegacion.anchoVentana = d.ancho;
        Navegacion.menuOpen = false;
        Navegacion.go("home");
        shell.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        if (d.menu) {
            compare(foco().objectName, "botonMenu");
            keyClick(Qt.Key_Space);
            verify(Navegacion.menuOpen);
            keyClick(Qt.Key_Tab);
        }
        compare(foco().objectName, "botonSelector");
        for (const entrada of Navegacion.nav) {
            keyClick(Qt.Key_Tab);
            compare(foco().objectName, "nav_" + entrada.id);
            verify(findChild(foco(), "anilloFoco").visible);
        }
        keyClick(Qt.Key_Tab);
        compare(foco().objectName, "botonTema");
        keyClick(Qt.Key_Backtab);
        compare(foco().objectName, "nav_admin");
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        compare(foco().objectName, "nav_cobranza");
        keyClick(Qt.Key_Return);
        compare(Navegacion.screen, "home", "Enter does not press it");
        keyClick(Qt.Key_Space);
        compare(Navegacion.screen, "cobranza");
        verify(hallar("lugar_cobranza") !== null);
    }

    // Every button's label stays inside its button, wrapping when it must, on every screen
    // and in the wizard at the narrowest window (380 px) and at 600 px.
    function etiquetas(item, lista) {
        for (let i = 0; i < item.children.length; ++i) {
            const hijo = item.children[i];
            if (hijo.objectName === "etiquetaBoton")
                lista.push(hijo);
            else
                etiquetas(hijo, lista);
        }
        return lista;
    }
    function etiquetasFueraDeSuBoton() {
        const fuera = [];
        for (const t of etiquetas(shell, [])) {
            const boton = t.parent.parent.parent;
            if (!t.visible || !boton.visible || boton.width <= 0)
                continue;
            const p = t.mapToItem(boton, 0, 0);
            if (t.paintedWidth > t.width + 0.5 || p.x < -0.5 || p.x + t.width > boton.width + 0.5
                    || t.paintedHeight > boton.height + 0.5)
                fuera.push(t.text + " (" + Math.round(t.paintedWidth) + " px en " + Math.round(boton.width) + ")");
        }
        return fuera;
    }
    function test_etiquetasDentroDeSusBotones_data() {
        return [{ tag: "380", ancho: 380 }, { tag: "600", ancho: 600 }];
    }
    function test_etiquetasDentroDeSusBotones(d) {
        shell.anchors.fill = undefined;
        shell.width = d.ancho;
        shell.height = caso.height;
        Navegacion.anchoVentana = d.ancho;
        Navegacion.menuOpen = false;
        verify(Candado.intentarPin("2580"));
        for (const id of Navegacion.nav.map(e => e.id)) {
            Navegacion.go(id);
            verify(hallar("lugar_" + id) !== null, id);
            waitForRendering(shell);
            compare(etiquetasFueraDeSuBoton(), [], id);
        }
        Navegacion.menuOpen = true;
        waitForRendering(shell);
        compare(etiquetasFueraDeSuBoton(), [], "menú");
        Navegacion.menuOpen = false;
        banco.configurar(false);
        verify(hallar("lugarAsistente") !== null);
        waitForRendering(shell);
        compare(etiquetasFueraDeSuBoton(), [], "asistente");
    }

    // Every place of both layouts, gated and open, and the wizard's place, in both themes.
    function test_lugaresSinAvisos() {
        failOnWarning(/.?/);
        const ids = Navegacion.nav.map(e => e.id);
        for (const tema of ["dark", "light"]) {
            if (Datos.theme !== tema)
                Datos.toggleTheme();
            compare(Tema.theme, tema);
            for (const ancho of [1150, 500]) {
                Navegacion.anchoVentana = ancho;
                Navegacion.menuOpen = ancho < 860;
                for (const abierto of [false, true]) {
                    if (abierto)
                        verify(Candado.intentarPin("2580"));
                    else
                        Candado.bloquear();
                    for (const id of ids) {
                        Navegacion.go(id);
                        verify(hallar("puerta") !== null || hallar("lugar_" + id) !== null, id);
                        waitForRendering(shell);
                    }
                }
            }
            banco.configurar(false);
            verify(hallar("lugarAsistente") !== null);
            waitForRendering(shell);
            banco.configurar(true);
        }
    }
}
