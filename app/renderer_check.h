// The page shown when OpenGL is not hardware accelerated.
#pragma once

// True when the user chose the driver page (it has been opened; the program ends).
bool ShowRendererCheckPage();
