// tripconf-sim: a device emulator on a pseudo-terminal (being built).
#include <cstdio>
int main() {
    std::fputs("tripconf-sim: not built yet\n", stderr);
    return 2;
}
