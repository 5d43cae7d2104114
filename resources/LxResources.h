#pragma once

// Registers the compiled-in resources; the library is static, so the linker would drop
// the resource initialiser unless something calls it.
void lxInitResources();
