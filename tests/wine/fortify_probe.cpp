// Built with the program's own flags: copies its last argument into an eight-byte buffer. With the
// fortified functions on, a longer argument stops it before the copy, as it would stop the program.
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    char buffer[8] = {};
    const char* text = argv[argc - 1];
    std::memcpy(buffer, text, std::strlen(text));
    std::printf("%.*s\n", static_cast<int>(sizeof buffer), buffer);
    return 0;
}
