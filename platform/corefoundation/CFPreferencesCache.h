#pragma once
// The preferences layer keeps each domain it has read, parsed, until its file changes. Tests
// drop that state to count the objects a call left behind.

// Forgets every parsed domain and every value set and not yet synchronised.
void CFPreferencesFlushCaches();
