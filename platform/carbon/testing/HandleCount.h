#pragma once
// For tests here and above: the Memory Manager's handles alive now, so a leak shows.

long LiveHandleCount();
