/*
 * Encrypts small secrets with libsodium's secretbox under a key kept in a file. from_key_file
 * creates the key file when missing, then reads it. seal writes base64 of a random nonce followed
 * by the authenticated ciphertext; open reverses that, returning nullopt for bad base64, short
 * input or failed authentication. An empty secret seals to an empty string and opens back to one.
 */
#include "cloud/crypto/secret_box.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace cloud::crypto {
namespace {

static_assert(SecretBox::key_bytes == crypto_secretbox_KEYBYTES);

// sodium_init may run more than once; only a negative result means failure.
void init_sodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string to_base64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // Drops the NUL that the encoded length includes.
    text.resize(text.size() - 1);
    return text;
}

std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
    // Decoding never yields more bytes than the text has characters, so this buffer suffices.
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::array<unsigned char, SecretBox::key_bytes> read_key(const std::filesystem::path& path) {
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    std::array<unsigned char, SecretBox::key_bytes> key{};
    // A key file shorter than key_bytes is refused; bytes beyond them are not read.
    if (file.fd < 0 || ::read(file.fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        throw std::runtime_error("cannot read the sealing key " + path.string());
    }
    return key;
}

// O_EXCL: two starts never write two keys; the mode is set at creation, so
// the key is never readable by others, not even for a moment.
bool create_key(const std::filesystem::path& path) {
    FileDescriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (file.fd < 0) {
        if (errno == EEXIST) return false;
        throw std::runtime_error("cannot create the sealing key " + path.string());
    }
    std::array<unsigned char, SecretBox::key_bytes> key{};
    crypto_secretbox_keygen(key.data());
    const bool written = ::write(file.fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(file.fd) == 0;
    // The key is wiped from memory once written, and fsync makes the file durable before it is
    // read back.
    sodium_memzero(key.data(), key.size());
    if (!written) throw std::runtime_error("cannot write the sealing key " + path.string());
    return true;
}

}  // namespace

SecretBox::SecretBox(const std::array<unsigned char, key_bytes>& key) : key_{key} { init_sodium(); }

SecretBox SecretBox::from_key_file(const std::filesystem::path& path) {
    init_sodium();
    // The result is ignored: whether this start created the key or found one, the key is read back
    // from the file, so concurrent starts share one key.
    create_key(path);
    return SecretBox{read_key(path)};
}

std::string SecretBox::seal(std::string_view secret) const {
    if (secret.empty()) return {};
    // Layout is nonce, then MAC and ciphertext: a 5-byte secret makes 24 + 16 + 5 = 45 bytes, or
    // 60 base64 characters.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          box.data(), key_.data());
    return to_base64(box);
}

std::optional<std::string> SecretBox::open(std::string_view sealed) const {
    if (sealed.empty()) return std::string{};
    const auto box = from_base64(sealed);
    // Anything shorter than nonce plus MAC cannot hold even an empty secret.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    std::string secret(box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // A wrong key or altered text fails authentication, and then no secret is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), box->data() + crypto_secretbox_NONCEBYTES,
                                   box->size() - crypto_secretbox_NONCEBYTES, box->data(), key_.data()) != 0) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace cloud::crypto
