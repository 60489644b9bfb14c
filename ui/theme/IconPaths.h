/*
 * Holds the line icons as compile-time data and declares how to find and render them. Small
 * constexpr helpers build the primitives, a static array per icon collects them in drawing order,
 * and a table pairs each array with its name. A lookup in that table gives the icon from which the
 * SVG text is made. Icons own nothing: they view static arrays and literals, so copying one is
 * cheap.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include <QByteArray>
#include <QColor>

namespace tarvo::tema {

/** One drawing primitive of a line icon on the 24 × 24 grid. */
struct Primitiva {
  // Selects which of the fields below count; the SVG builder ignores the rest for that kind.
  enum class Tipo { Ruta, Circulo, Rect };
  Tipo tipo;
  // Not owned and read up to its terminating zero, so it has to outlive the primitive; the icons
  // here pass string literals.
  const char* d = nullptr;  ///< SVG path data (Ruta)
  double x = 0, y = 0;      ///< centre (Circulo) or top-left corner (Rect)
  double w = 0, h = 0;      ///< size (Rect)
  double r = 0;             ///< radius (Circulo) or corner radius (Rect)
};

// The coordinates and sizes keep their zero defaults, since a path carries its whole geometry in
// its data.
[[nodiscard]] constexpr Primitiva ruta(const char* d) {
  return {Primitiva::Tipo::Ruta, d};
}
[[nodiscard]] constexpr Primitiva circulo(double cx, double cy, double r) {
  // The fields are filled by position, so the two zeros stand for the unused w and h; without them
  // the radius would land in w.
  return {Primitiva::Tipo::Circulo, nullptr, cx, cy, 0, 0, r};
}
[[nodiscard]] constexpr Primitiva rect(double x, double y, double w, double h, double r) {
  return {Primitiva::Tipo::Rect, nullptr, x, y, w, h, r};
}

/** A named line icon: outline strokes only, round caps and joins. */
struct Icono {
  // Compared exactly, case included, when an icon is looked up.
  std::string_view nombre;
  // A view of the primitives, not a copy: the array behind it must have static storage, as those
  // in iconos do.
  std::span<const Primitiva> primitivas;
};

namespace iconos {
// Drawn for this application on a 24-unit grid, strokes 2 units wide by default.
inline constexpr Primitiva home[] = {ruta("M3 10.5 12 3l9 7.5"),
                                     ruta("M5 9v11a1 1 0 0 0 1 1h4v-6h4v6h4a1 1 0 0 0 1-1V9")};
// The h.01 path is almost without length; its round caps turn it into a dot as wide as the stroke.
// Other icons use the same trick.
inline constexpr Primitiva wallet[] = {rect(3, 6.5, 18, 14, 2.5),
                                       ruta("M6 6.5 15.1 3.6A1.5 1.5 0 0 1 17 5v1.5"),
                                       ruta("M21 11h-3.5a2 2 0 0 0 0 4H21"), ruta("M17.5 13h.01")};
inline constexpr Primitiva receipt[] = {
    ruta("M5 3.5A.5.5 0 0 1 5.5 3h13a.5.5 0 0 1 .5.5V21l-2.33-1.5L14.33 21 12 19.5 9.67 "
         "21l-2.34-1.5L5 21z"),
    ruta("M9 8h6"), ruta("M9 11.5h6"), ruta("M9 15h3.5")};
inline constexpr Primitiva banknote[] = {rect(2, 6, 20, 12, 2), circulo(12, 12, 2.5),
                                         ruta("M6 12h.01"), ruta("M18 12h.01")};
inline constexpr Primitiva trending[] = {ruta("M3 17.5l6-6 4 4 8-8"), ruta("M15 7.5h6v6")};
inline constexpr Primitiva vault[] = {rect(3, 3, 18, 16.5, 2.5),   circulo(10.5, 11.25, 3.5),
                                      ruta("M10.5 11.25l1.6-1.6"), ruta("M17.5 8.5v5.5"),
                                      ruta("M6.5 19.5v2"),         ruta("M17.5 19.5v2")};
// The six dots form two rows of three keys, at x 8.5, 12 and 15.5 and at y 13.5 and 17.5.
inline constexpr Primitiva calc[] = {rect(5, 2.5, 14, 19, 2.5), rect(8, 5.5, 8, 4, 1),
                                     ruta("M8.5 13.5h.01"),     ruta("M12 13.5h.01"),
                                     ruta("M15.5 13.5h.01"),    ruta("M8.5 17.5h.01"),
                                     ruta("M12 17.5h.01"),      ruta("M15.5 17.5h.01")};
inline constexpr Primitiva shield[] = {
    ruta("M12 2.5 19.5 5.5v5.8c0 4.6-3.1 8.4-7.5 10.2-4.4-1.8-7.5-5.6-7.5-10.2V5.5z")};
// The shackle's arc runs from x 8 to x 16 and both legs end at y 10.5, the top edge of the body.
inline constexpr Primitiva lock[] = {rect(4.5, 10.5, 15, 11, 2.5),
                                     ruta("M8 10.5V7a4 4 0 0 1 8 0v3.5"), ruta("M12 15v2.5")};
// Same body and keyhole as lock, but the arc stops in the air at (15.75, 5.6) with no right leg,
// which leaves the shackle open.
inline constexpr Primitiva unlock[] = {rect(4.5, 10.5, 15, 11, 2.5),
                                       ruta("M8 10.5V7a4 4 0 0 1 7.75-1.4"), ruta("M12 15v2.5")};
// The body path stays open between x 7 and x 17 at y 17.5, where the sheet, a rectangle over
// exactly those x values, comes out.
inline constexpr Primitiva printer[] = {
    ruta("M7 8.5V3h10v5.5"),
    ruta("M7 17.5H5a2 2 0 0 1-2-2v-5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2h-2"),
    rect(7, 13.5, 10, 7.5, 1)};
inline constexpr Primitiva plus[] = {ruta("M12 5v14"), ruta("M5 12h14")};
inline constexpr Primitiva trash[] = {
    ruta("M4 6.5h16"), ruta("M9 6.5v-2a1 1 0 0 1 1-1h4a1 1 0 0 1 1 1v2"),
    ruta("M6.5 6.5l.9 13a1.6 1.6 0 0 0 1.6 1.5h6a1.6 1.6 0 0 0 1.6-1.5l.9-13"), ruta("M10 10.5v6"),
    ruta("M14 10.5v6")};
inline constexpr Primitiva card[] = {rect(2.5, 5, 19, 14, 2.5), ruta("M2.5 10h19"),
                                     ruta("M6.5 15h4")};
inline constexpr Primitiva phone[] = {rect(6.5, 2, 11, 20, 2.5), ruta("M11 18h2")};
inline constexpr Primitiva coin[] = {
    circulo(12, 12, 9),
    ruta("M14.6 9.3c-.5-.8-1.5-1.3-2.6-1.3-1.5 0-2.6.8-2.6 1.9 0 1.2 1.1 1.6 2.6 2s2.6.9 2.6 2.1"
         "c0 1.1-1.1 2-2.6 2-1.1 0-2.1-.5-2.6-1.3")};
inline constexpr Primitiva dollar[] = {
    circulo(12, 12, 9.5), ruta("M12 5.5v13"),
    ruta("M15 9c-.5-.9-1.6-1.5-3-1.5-1.7 0-3 .9-3 2.2s1.3 1.9 3 2.3 3 1 3 2.3-1.3 2.2-3 2.2"
         "c-1.4 0-2.5-.6-3-1.5")};
inline constexpr Primitiva download[] = {ruta("M12 3.5v12"), ruta("M7 10.5l5 5 5-5"),
                                         ruta("M4.5 20.5h15")};
inline constexpr Primitiva upload[] = {ruta("M12 15.5v-12"), ruta("M7 8.5l5-5 5 5"),
                                       ruta("M4.5 20.5h15")};
// The rays start 10 units from the centre and end 8 units from it. The diagonals match the
// straight ones: 12 - 4.93 is 7.07 on both axes, a distance of 10.
inline constexpr Primitiva sun[] = {circulo(12, 12, 4),
                                    ruta("M12 2v2"),
                                    ruta("M12 20v2"),
                                    ruta("M4.93 4.93l1.41 1.41"),
                                    ruta("M17.66 17.66l1.41 1.41"),
                                    ruta("M2 12h2"),
                                    ruta("M20 12h2"),
                                    ruta("M6.34 17.66l-1.41 1.41"),
                                    ruta("M19.07 4.93l-1.41 1.41")};
// The large outer arc of radius 8.6 goes to (9.8, 3.5); the inner one of radius 6.9 returns by
// (10.7, 10.7) to the start at (20.5, 14.2).
inline constexpr Primitiva moon[] = {
    ruta("M20.5 14.2A8.6 8.6 0 1 1 9.8 3.5a6.9 6.9 0 0 0 10.7 10.7z")};
// As in receipt, the space before the break between literals keeps -.4 and 1.1 apart as two
// numbers.
inline constexpr Primitiva whatsapp[] = {
    ruta("M3.5 20.5l1.3-4.1A8.6 8.6 0 1 1 8 19.3z"),
    ruta("M9 8.4c.3-.4.7-.5 1.1-.4l.6 1.5c.1.3 0 .5-.2.7l-.5.5c.5 1.1 1.4 2 2.5 2.5l.5-.5"
         "c.2-.2.5-.3.7-.2l1.5.6c.1.4 0 .8-.4 "
         "1.1-.5.4-1.2.5-1.8.3-2-.7-3.6-2.3-4.3-4.3-.2-.6-.1-1.3.3-1.8z")};
inline constexpr Primitiva bank[] = {ruta("M3 9 12 4l9 5z"), ruta("M5.5 9v8"),  ruta("M10 9v8"),
                                     ruta("M14 9v8"),        ruta("M18.5 9v8"), ruta("M3 20.5h18")};
}  // namespace iconos

/// Every line icon of the interface, by name.
inline constexpr std::array<Icono, 23> ICON_PATHS = {{
    {"home", iconos::home},         {"wallet", iconos::wallet},     {"receipt", iconos::receipt},
    {"banknote", iconos::banknote}, {"trending", iconos::trending}, {"vault", iconos::vault},
    {"calc", iconos::calc},         {"shield", iconos::shield},     {"lock", iconos::lock},
    {"unlock", iconos::unlock},     {"printer", iconos::printer},   {"plus", iconos::plus},
    {"trash", iconos::trash},       {"card", iconos::card},         {"phone", iconos::phone},
    {"coin", iconos::coin},         {"dollar", iconos::dollar},     {"download", iconos::download},
    {"upload", iconos::upload},     {"sun", iconos::sun},           {"moon", iconos::moon},
    {"whatsapp", iconos::whatsapp}, {"bank", iconos::bank},
}};

/// The icon called `nombre`, or nullptr when ICON_PATHS has no such name.
[[nodiscard]] const Icono* buscarIcono(std::string_view nombre);

/// A standalone SVG document drawing `icono` in `color` with strokes `grosor` units wide.
[[nodiscard]] QByteArray svgIcono(const Icono& icono, const QColor& color, double grosor);

}  // namespace tarvo::tema
