#pragma once
// Keys, PINs and passphrases are cleared from memory once they are no longer needed, in a way
// the compiler may not drop as a dead store.
#include <cstddef>
#include <string>

namespace crypto {

void SecureWipe(void* data, std::size_t size);

/// Clears the characters (capacity included) and empties the string.
void SecureWipe(std::string& text);

} // namespace crypto
