#include <cstdio>

int main()
{
    std::puts("The consultation is built; its windows are not yet.");
    return 1;
}
