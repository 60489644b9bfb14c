#include <string>
#include <vector>

/** The value written by write `i` of run `r` of the crash test; writer and checker share it. */
std::string valorEscrito(int r, int i) {
  const std::size_t largo = i % 7 == 0 ? 20000 : 40 + i % 50;
  std::string v = "\"";
  v += std::to_string(r);
  v += ':';
  v += std::to_string(i);
  v += ':';
  v.append(largo, static_cast<char>('a' + i % 26));
  v += '"';
  return v;
}

/**
 * The rows of the list written after write `i` of run `r`: its length and some of its rows
 * change from one write to the next, so the store replaces rows, adds them, removes them and
 * moves the end of the list.
 */
std::vector<std::string> listaEscrita(int r, int i) {
  const int n = 3 + (i * 7) % 11;
  std::vector<std::string> filas;
  for (int k = 0; k < n; ++k) {
    std::string f = "{\"k\":";
    f += std::to_string(k);
    f += ",\"v\":\"";
    if (k % 3 == i % 3) {
      f += std::to_string(r);
      f += ':';
      f += std::to_string(i);
    } else {
      f += "fijo";
    }
    f += "\"}";
    filas.push_back(std::move(f));
  }
  return filas;
}
