// Must not compile: a program above the physics layer reaches for the layer's private detail/.
// The test Build.DetailHeadersStayInTheirLayer builds it and expects the header not to be found.
#include "engine/physics/detail/BulletState.h"

int main() { return 0; }
