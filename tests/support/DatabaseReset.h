#pragma once
// The database functions keep process-wide state that a close leaves as it is (the frame-name
// maps, the macro-per-cycle value). A DatabaseReset member closes both kinds and empties that
// state when a test starts and again when it ends, so no test sees what another left.

namespace ovra::test {

void ResetDatabaseState();

class DatabaseReset {
public:
    DatabaseReset() { ResetDatabaseState(); }
    ~DatabaseReset() { ResetDatabaseState(); }
    DatabaseReset(const DatabaseReset&) = delete;
    DatabaseReset& operator=(const DatabaseReset&) = delete;
};

}  // namespace ovra::test
