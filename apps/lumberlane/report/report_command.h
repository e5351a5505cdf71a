#pragma once

namespace Lumberlane {

// `lumberlane report [--races N] [--jobs N] [--out DIR] [--content DIR]` plays every shipped level N times
// per bot skill and writes DIR/balance.md, balance.csv, balance.svg and the races' records
// (records.jsonl); `lumberlane report --from FILE... [--out DIR]` builds the same files from records
// written before. 0 on success, 1 when a race or a record failed, 2 for a bad command line.
int RunReport(int argc, char** argv);

} // namespace Lumberlane
