#pragma once
// For tests here and above: Internet Config instances open now, so a leak shows.

long LiveICInstanceCount();
