/*
 * Zeroes buffers with explicit_bzero; a string first grows to its existing capacity, which needs
 * no reallocation that would strand a copy.
 */
#include "crypto/SecureWipe.h"

#include <string.h>

namespace crypto {

void SecureWipe(void* data, std::size_t size) {
    if (data != nullptr && size != 0) explicit_bzero(data, size);
}

void SecureWipe(std::string& text) {
    text.resize(text.capacity());
    SecureWipe(text.data(), text.size());
    text.clear();
}

} // namespace crypto
