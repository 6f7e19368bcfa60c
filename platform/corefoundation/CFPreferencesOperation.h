#pragma once
// One operation on preferences, such as a tool's whole run: while an object of this class
// lives, each domain looks at its file once, so the reads of the operation see one state of
// the file and cost one check however many values they copy. Synchronize always looks again,
// so a write still merges onto the file as it is then. Operations may nest; the outermost
// counts.

class CFPreferencesOperation {
public:
    CFPreferencesOperation();
    ~CFPreferencesOperation();
    CFPreferencesOperation(const CFPreferencesOperation&) = delete;
    CFPreferencesOperation& operator=(const CFPreferencesOperation&) = delete;

    // The outermost operation running now, or 0 outside every operation.
    static unsigned long Current();
};
