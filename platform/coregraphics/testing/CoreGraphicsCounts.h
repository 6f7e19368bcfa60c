#pragma once
// For tests here and above: Quartz's images and the Dock tile's contexts alive now, so a leak
// shows.

long LiveCGImageCount();
long LiveCGContextCount();
