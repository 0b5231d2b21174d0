# Shared by run.sh and test.sh.
jobs() { nproc 2>/dev/null || echo 4; }
