#include "ui/state/Memoria.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvo::estado {

void devolverMemoriaLibre() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tarvo::estado
