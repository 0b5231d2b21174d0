// Host program: drives the engine's frame loop on a virtual clock.
#include <cstdio>

int main() {
    std::printf("host: engine not yet running\n");
    return 0;
}
