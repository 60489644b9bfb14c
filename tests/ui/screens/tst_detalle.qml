import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens

// The apartment dialog on the sample building (apartments 1 to 5 paid last month's receipt,
// 6 to 8 owe it): a payment typed and registered changes the pending list and the footer at
// once, the reminder is offered only to a debtor, and a print button reaches the printer.
TestCase {
    id: caso
    name: "Detalle"
    width: 900
    height: 900
    when: windowShown
    visible: true

    Component {
        id: fabrica
        AptoDetalle {
            property int cierres: 0
            onCerrado: cierres++
        }
    }

    function abrir(aptoId) {
        const d = createTemporaryObject(fabrica, caso, { aptoId: aptoId });
        verify(d !== null);
        waitForRendering(d.dialog);
        return d;
    }
    function hallar(vista, nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }

    function test_pagoCambiaPendientesYPie() {
        const d = abrir(6);  // 2-B owes $22.88
        compare(hallar(d, "textoEstadoCuenta").text.indexOf("debe $22.88 · Bs "), 0);
        compare(hallar(d, "saldoPendiente").text, "$22.88");

        const monto = hallar(d, "montoPago");
        mouseClick(monto);
        keyClick(Qt.Key_1);
        keyClick(Qt.Key_0);
        compare(d.modelo.monto, "10");
        const registrar = hallar(d, "registrarPago");
        mouseClick(registrar);
        compare(hallar(d, "saldoPendiente").text, "$12.88");
        compare(hallar(d, "textoEstadoCuenta").text.indexOf("debe $12.88 · Bs "), 0);
        compare(monto.text, "");
        compare(hallar(d, "mensajePago").text, "✓ Pago aplicado a los recibos más antiguos.");
        compare(hallar(d, "tituloPagos").text.indexOf("Historial de pagos (1)"), 0);

        // A second click right after finds the field empty: one payment only.
        mouseClick(registrar);
        compare(hallar(d, "tituloPagos").text.indexOf("Historial de pagos (1)"), 0);

        // Paying the rest settles the apartment: the fields go, the message stays alone.
        mouseClick(monto);
        keyClick(Qt.Key_2);
        keyClick(Qt.Key_0);
        mouseClick(registrar);
        compare(hallar(d, "textoEstadoCuenta").text, "al día ✓");
        verify(!registrar.visible);
        compare(hallar(d, "nadaPendiente").visible, true);
        const mensaje = hallar(d, "mensajePago");
        verify(mensaje.visible);
        compare(mensaje.text, "✓ Pago aplicado. $7.12 quedan como saldo a favor.");
        verify(!hallar(d, "recordarWhatsApp").enabled);
    }

    function test_recordatorio_data() {
        return [
            { tag: "al día", aptoId: 1, habilitado: false, opacidad: 0.4 },
            { tag: "con deuda y teléfono", aptoId: 7, habilitado: true, opacidad: 1 }
        ];
    }
    function test_recordatorio(d) {
        const dialogo = abrir(d.aptoId);
        const boton = hallar(dialogo, "recordarWhatsApp");
        compare(boton.enabled, d.habilitado);
        compare(boton.opacity, d.opacidad);
        compare(boton.text, "Recordar por WhatsApp");
        compare(boton.iconName, "whatsapp");
    }

    function test_imprimirLlegaALaImpresora() {
        const d = abrir(8);
        const antes = banco.impresos().length;
        mouseClick(hallar(d, "imprimirPendiente"));
        tryVerify(() => banco.impresos().length === antes + 1);
        verify(banco.impresos()[antes].indexOf("Recibo de condominio") === 0, banco.impresos()[antes]);
    }

    // The PIN lock open, as the board opens it (the test store starts without a PIN).
    function abrirCandado() {
        if (Candado.pideClave)
            compare(Candado.crearClave("2468", "2468"), "");
        else
            verify(Candado.intentarPin("2468"));
        verify(Candado.unlocked);
    }

    function foco() {
        return caso.Window.window.activeFocusItem;
    }

    // "Anular pago" on a history row asks, naming the payment; without a reason nothing
    // happens; with one the debt rises again and the row is struck through with its reason.
    function test_anularPagoConMotivo() {
        const d = abrir(7);  // 2-A owes last month's receipt
        const antes = hallar(d, "saldoPendiente").text;
        d.modelo.monto = "5";
        d.modelo.referencia = "778899";
        mouseClick(hallar(d, "registrarPago"));
        verify(hallar(d, "saldoPendiente").text !== antes);
        waitForRendering(d.dialog);

        const boton = hallar(d, "anularPago");
        verify(boton.visible && boton.width > 0, "the button is shown");
        boton.clicked();  // below the dialog's fold: pressed as the keyboard would
        const caja = hallar(d, "anulacionPago");
        verify(caja.visible);
        verify(hallar(d, "preguntaAnular").text.indexOf("¿Anular el pago de $5.00 del ") === 0);
        verify(hallar(d, "preguntaAnular").text.indexOf("ref. 778899") > 0);
        // Behind the PIN: with the lock closed the box asks for it and nothing is reversed.
        abrirCandado();
        Candado.bloquear();
        verify(hallar(caja, "avisoCandado").visible);
        verify(!hallar(d, "confirmarAnular").enabled);
        hallar(d, "motivoAnular").text = "Monto equivocado";
        hallar(d, "confirmarAnular").clicked();
        compare(hallar(d, "errorAnular").text, "Escriba el PIN para anular un pago.");
        verify(hallar(d, "saldoPendiente").text !== antes);
        hallar(caja, "pinEnLinea").text = "1111";
        hallar(caja, "desbloquearEnLinea").clicked();
        verify(hallar(caja, "pinIncorrecto").visible);
        hallar(caja, "pinEnLinea").text = "2468";
        hallar(caja, "desbloquearEnLinea").clicked();
        tryVerify(() => !hallar(caja, "avisoCandado").visible);
        verify(hallar(d, "confirmarAnular").enabled);

        hallar(d, "motivoAnular").text = "";
        hallar(d, "confirmarAnular").clicked();
        compare(hallar(d, "errorAnular").text, "Escriba el motivo de la anulación.");
        verify(hallar(d, "saldoPendiente").text !== antes);

        hallar(d, "motivoAnular").text = "Monto equivocado";
        hallar(d, "confirmarAnular").clicked();
        verify(!caja.visible, hallar(d, "errorAnular").text);
        compare(hallar(d, "saldoPendiente").text, antes);
        verify(hallar(d, "historialPagos").count >= 1);
        compare(hallar(d, "mensajePago").text, "✓ Pago anulado.");
    }

    // Overpaid, the credit shows with "Reembolsar"; the box offers the whole credit, wants a
    // reason, and once confirmed the credit is gone and the refund listed under it.
    function test_reembolsoDelSaldoAFavor() {
        const d = abrir(7);
        const debe = Number(hallar(d, "saldoPendiente").text.substring(1));
        d.modelo.monto = String(debe + 4);
        mouseClick(hallar(d, "registrarPago"));
        compare(hallar(d, "saldoFavor").text, "Saldo a favor: $4.00");
        waitForRendering(d.dialog);

        abrirCandado();
        mouseClick(hallar(d, "reembolsar"));
        const caja = hallar(d, "reembolsoFavor");
        verify(caja.visible);
        compare(hallar(d, "montoReembolso").text, "4.00");
        hallar(d, "confirmarReembolso").clicked();
        compare(hallar(d, "errorReembolso").text, "Escriba el motivo del reembolso.");
        hallar(d, "motivoReembolso").text = "Devuelto por transferencia";
        hallar(d, "confirmarReembolso").clicked();
        verify(!caja.visible, hallar(d, "errorReembolso").text);
        verify(!hallar(d, "saldoFavor").visible);
        compare(d.modelo.reembolsos.length, 1);
        verify(d.modelo.reembolsos[0].indexOf("Reembolso de $4.00 el ") === 0);
    }

    // The payment panel with the keyboard alone: Tab from the amount goes to the currency, the
    // methods and "Registrar"; Space registers; Enter in the amount registers nothing; no key
    // closes the dialog.
    function test_pagoConTeclado() {
        const d = abrir(8);  // owes last month's receipt
        const debe = Number(hallar(d, "saldoPendiente").text.substring(1));
        verify(debe > 10, hallar(d, "saldoPendiente").text);
        verify(d.activeFocus, "the dialog takes the focus as it opens");
        keyClick(Qt.Key_Tab);
        compare(foco().objectName, "cerrarModal");

        const monto = hallar(d, "montoPago");
        for (let i = 0; i < 30 && foco() !== monto; ++i)
            keyClick(Qt.Key_Tab);
        verify(monto.activeFocus, "Tab reaches the amount");
        verify(findChild(monto, "anilloFoco").visible);
        keyClick(Qt.Key_1);
        keyClick(Qt.Key_0);
        keyClick(Qt.Key_Return);
        compare(Number(hallar(d, "saldoPendiente").text.substring(1)), debe);

        const vistos = [];
        while (vistos.length < 20) {
            keyClick(Qt.Key_Tab);
            vistos.push(foco().objectName);
            if (foco().objectName === "registrarPago")
                break;
        }
        compare(vistos[0], "monedaPago");
        compare(vistos[vistos.length - 1], "registrarPago");
        // The methods, then the reference, the bank and the day paid.
        const metodos = vistos.slice(1, -4);
        compare(metodos.length, d.modelo.metodos.count);
        for (const m of metodos)
            compare(m.indexOf("metodo_"), 0, vistos.join(" "));
        compare(vistos.slice(-4, -1), ["referenciaPago", "bancoPago", "fechaPago"]);

        keyClick(Qt.Key_Escape);
        keyClick(Qt.Key_Space);
        compare(hallar(d, "saldoPendiente").text, "$" + (debe - 10).toFixed(2));
        compare(hallar(d, "mensajePago").text, "✓ Pago aplicado a los recibos más antiguos.");
        compare(d.cierres, 0);
    }

    // Escape and Enter never close it, wherever the focus is.
    function test_ningunaTeclaCierra_data() {
        return [
            { tag: "Escape en el monto", parte: "montoPago", tecla: Qt.Key_Escape },
            { tag: "Escape en ✕", parte: "cerrarModal", tecla: Qt.Key_Escape },
            { tag: "Enter en ✕", parte: "cerrarModal", tecla: Qt.Key_Return },
            { tag: "Escape en la moneda", parte: "monedaPago", tecla: Qt.Key_Escape }
        ];
    }
    function test_ningunaTeclaCierra(data) {
        const d = abrir(7);
        hallar(d, data.parte).forceActiveFocus(Qt.TabFocusReason);
        keyClick(data.tecla);
        compare(d.cierres, 0);
        verify(d.visible);
    }

    function test_cerrarPorBotonYFondo() {
        const d = abrir(1);
        mouseClick(hallar(d, "cerrarModal"));
        compare(d.cierres, 1);
        mouseClick(hallar(d, "fondoModal"), 5, 5);
        compare(d.cierres, 2);
    }
}
