"""The downloads written by escribir_planillas, read back by openpyxl as a spreadsheet program
reads them: sheet names, bold and frozen headers, amounts stored as numbers with two decimals,
dates stored as dates of the right day, and a few exact values of the three-apartment building.
Usage: leer_planillas.py CARPETA"""

import datetime
import pathlib
import sys
import unittest

import openpyxl

CARPETA = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".")
DINERO = "#,##0.00"
FECHA = "d/m/yyyy"


def abrir(nombre):
    libro = openpyxl.load_workbook(CARPETA / nombre)
    return libro, libro.active


class Planillas(unittest.TestCase):
    def encabezado(self, hoja, titulos):
        self.assertEqual([c.value for c in hoja[1]], titulos)
        self.assertTrue(all(c.font.b for c in hoja[1]))
        self.assertEqual(hoja.freeze_panes, "A2")

    def numeros(self, hoja, columna, formato=DINERO):
        """Every filled cell of the column under the header is a number in that format."""
        celdas = [c for c in hoja[columna][1:] if c.value is not None]
        self.assertTrue(celdas, columna)
        for c in celdas:
            self.assertIsInstance(c.value, (int, float), c.coordinate)
            self.assertNotIsInstance(c.value, bool)
            self.assertEqual(c.number_format, formato, c.coordinate)

    def dia(self, celda, anio, mes, dia):
        self.assertIsInstance(celda.value, datetime.datetime, celda.coordinate)
        self.assertEqual(celda.value, datetime.datetime(anio, mes, dia))
        self.assertEqual(celda.number_format, FECHA)

    def test_reportes(self):
        libro, hoja = abrir("reportes.xlsx")
        self.assertEqual(libro.sheetnames, ["Reportes 6 meses"])
        self.encabezado(hoja, ["Mes", "Recaudado ($)", "Gastos ($)", "Resultado ($)",
                               "Emitido ($)", "Cobrado de lo emitido ($)", "Recaudación (%)"])
        self.assertEqual(hoja.max_row, 7)
        for col in "BCDEF":
            self.numeros(hoja, col)
        self.numeros(hoja, "G", "0")
        marzo = [c.value for c in hoja[7]]
        self.assertEqual(marzo[:4], ["marzo de 2025", 100, 75.75, 24.25])
        self.assertGreater(hoja.column_dimensions["F"].width, 20)

    def test_cobranza(self):
        libro, hoja = abrir("cobranza.xlsx")
        self.assertEqual(libro.sheetnames, ["Cobranza"])
        self.encabezado(hoja, ["Apartamento", "Propietario", "Teléfono", "Deuda ($)", "Vencido",
                               "Saldo a favor ($)", "Último pago", "Monto último pago ($)"])
        self.assertEqual([c.value for c in hoja["A"][1:]], ["1-B", "2-A", "1-A"])
        for col in "DFH":
            self.numeros(hoja, col)
        self.assertEqual(hoja["D2"].value, 102.5)
        self.assertEqual(hoja["E2"].value, "Sí")
        self.assertEqual(hoja["C4"].value, "0414-1111111")
        self.assertEqual(hoja["F4"].value, 10)
        # The latest payment whole, on the day paid: 2-A's $40 (not the credit applied on the
        # 18th), 1-A's $60 paid on the 4th and registered on the 5th.
        self.dia(hoja["G3"], 2025, 3, 12)
        self.assertEqual(hoja["H3"].value, 40)
        self.dia(hoja["G4"], 2025, 3, 4)
        self.assertEqual(hoja["H4"].value, 60)
        self.assertIsNone(hoja["B3"].value)
        self.assertGreater(hoja.column_dimensions["B"].width, 20)

    def test_pagos(self):
        libro, hoja = abrir("pagos.xlsx")
        self.assertEqual(libro.sheetnames, ["Pagos"])
        self.encabezado(hoja, ["Fecha de pago", "Registrado", "Apartamento", "Propietario",
                               "Monto ($)", "Método", "Referencia", "Banco", "Monto Bs", "Tasa",
                               "Saldo a favor ($)", "Estado"])
        self.assertEqual(hoja.max_row, 4)
        for col in "EIJK":
            self.numeros(hoja, col)
        # Paid on the 4th, registered on the 5th.
        self.dia(hoja["A2"], 2025, 3, 4)
        self.dia(hoja["B2"], 2025, 3, 5)
        self.assertEqual([hoja[f"{c}2"].value for c in "CEFGHIJK"],
                         ["1-A", 60, "Pago Móvil", "0123", "Banesco", 2190, 36.5, 10])
        self.dia(hoja["A3"], 2025, 3, 8)
        # A reversed payment was never received: 0, and its amount in its state.
        self.assertEqual(hoja["E3"].value, 0)
        self.assertEqual(hoja["L3"].value, "Anulado el 9/3/2025 ($30.00): Cheque devuelto")
        self.assertIsNone(hoja["L2"].value)
        self.dia(hoja["A4"], 2025, 3, 12)

    def test_gastos(self):
        libro, hoja = abrir("gastos.xlsx")
        self.assertEqual(libro.sheetnames, ["Gastos"])
        self.encabezado(hoja, ["Mes", "Categoría", "Descripción", "Monto ($)", "Registrado"])
        self.numeros(hoja, "D")
        self.assertEqual([c.value for c in hoja[2]][:4],
                         ["febrero de 2025", "Electricidad áreas comunes", "Factura de febrero",
                          120])
        self.dia(hoja["E2"], 2025, 2, 3)
        self.assertEqual(hoja["D4"].value, 30.25)
        self.assertEqual(hoja.max_row, 4)


if __name__ == "__main__":
    unittest.main()
