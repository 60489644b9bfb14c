#include <string>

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
