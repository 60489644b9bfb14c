#pragma once

namespace tarvo::estado {

/**
 * Gives the memory the program has freed back to the system, where the C library keeps it
 * otherwise (glibc holds freed room of a large read, such as the text and parser of a building's
 * years of receipts, for later use). Does nothing where there is no such call.
 */
void devolverMemoriaLibre();

}  // namespace tarvo::estado
