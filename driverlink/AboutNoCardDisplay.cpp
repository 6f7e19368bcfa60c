/*
 * Defines the start-up-settings flag; its value of 1 makes the first exchange send the settings.
 */
#include "driverlink/AboutNoCardDisplay.h"

SInt32 AboutNoCardDisplay = 1;
