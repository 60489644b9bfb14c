/*
 * Checks how a phone number as people type it becomes the digits of a chat link, and how that link
 * is put together with its message percent-encoded. The tests are tables of input and expected
 * output with no shared state; digits of the shape telefonoWa yields are what direccionWa places
 * in the path.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/documents/Cobro.h"

using namespace tarvo::documentos;

TEST(TelefonoWa, LocalAndInternationalFormsBecomeDigits) {
  struct Caso {
    const char* tel;
    const char* sale;  // "" when the number must not open a chat
  };
  for (const Caso c : {
           Caso{"0412-1234567", "584121234567"},
           Caso{"0412 123 45 67", "584121234567"},
           Caso{"(0412) 123.45.67", "584121234567"},
           Caso{" +58 412 123 4567 ", "584121234567"},
           Caso{"0058 412 1234567", "584121234567"},
           Caso{"584121234567", "584121234567"},
           Caso{"4121234567", "584121234567"},
           Caso{"0212-555 12 34", "582125551234"},
           Caso{"+1 305 555 0100", "13055550100"},
           Caso{"+34 612 34 56 78", "34612345678"},
           // not a plausible Venezuelan number, or not one number at all
           Caso{"", ""},
           Caso{"no tiene", ""},
           Caso{"123", ""},
           Caso{"0412-123456", ""},
           Caso{"0412-12345678", ""},
           Caso{"0312-1234567", ""},
           Caso{"0412-1234567 / 0414-7654321", ""},
           Caso{"0412-1234567 ext 2", ""},
           Caso{"58+4121234567", ""},
           Caso{"+0412 1234567", ""},
           Caso{"+1 23", ""},
       }) {
    // A refused number comes back as an empty optional, which value_or turns into "", the mark the
    // table uses for no chat.
    EXPECT_EQ(telefonoWa(c.tel).value_or(""), c.sale) << c.tel;
  }
  // Another country code for local numbers.
  EXPECT_EQ(telefonoWa("0612 34 56 78", "34").value_or(""), "34612345678");
  // With no country code to put in front, a local number is refused rather than returned
  // incomplete.
  EXPECT_FALSE(telefonoWa("0412-1234567", "").has_value());
}

TEST(DireccionWa, NumberAsPathAndTheTextEncodedInUtf8) {
  EXPECT_EQ(direccionWa("wa.me", "584121234567", "Hola María 👋\n*Total: $5.00* (Bs 1.00)"),
            "https://wa.me/584121234567?text=Hola%20Mar%C3%ADa%20%F0%9F%91%8B%0A%2ATotal%3A%20"
            "%245.00%2A%20%28Bs%201.00%29");
  // The characters & = + ? # / % must be escaped, or a message holding one could end or alter the
  // text parameter.
  EXPECT_EQ(codificarUrl("a-b._~&=+?#/%"), "a-b._~%26%3D%2B%3F%23%2F%25");
  EXPECT_EQ(direccionWa("api.example.org", "1", ""), "https://api.example.org/1?text=");
}
