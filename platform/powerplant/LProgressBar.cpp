#include "powerplant/LProgressBar.h"

LProgressBar::LProgressBar(LStream* inStream) : LControlPane(inStream) {}
