# The hardening that Debian 12's MinGW-w64 offers and Windows honours: the stack protector and the
# fortified string and memory functions (both checked by GCC's libssp, linked in statically) on the
# program's own code, beside the address space randomisation and the non-executable data that its
# linker gives every program by itself. Its GCC and linker (binutils 2.40) know neither control flow
# guard nor the CET compatibility mark. The static Qt is built as Qt builds it.
add_compile_options(-fstack-protector-strong)
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
add_link_options(-fstack-protector-strong)
# No link time in the program file's header, so that two builds of one commit give the same file.
add_link_options(-Wl,--no-insert-timestamp)
