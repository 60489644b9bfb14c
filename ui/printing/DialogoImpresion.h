#pragma once

#include "domain/documents/Documento.h"

namespace tarvo::impresion {

/**
 * Prints `doc` through the system print dialog: 6 mm margins, the paper and orientation chosen
 * there, the document alone on the page. Returns when the dialog is closed; a cancelled dialog
 * prints nothing and says nothing. With no printer installed the dialog says so itself.
 */
void imprimirConDialogo(const documentos::Documento& doc);

}  // namespace tarvo::impresion
