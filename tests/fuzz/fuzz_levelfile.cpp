// Fuzzes the level data file: any bytes as morbix.dat, read on a first run.
#include "FuzzSupport.h"

#include "data/Levels.h"
#include "support/RecordingErrors.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh program folder with only morbix.dat; no settings file, so this is a first run.
    const std::string programDir = fuzzScratch() + "/";
    fuzzWriteFile(programDir + "morbix.dat", data, size);
    const TSettingsFile settings(fuzzScratch() + "/missing/kestrum.ini");

    TLevelCollection levels;
    RecordingErrors reporter;
    FUZZ_CHECK(LoadLevels(levels, TSettingsReader(settings), programDir, reporter));
    // Any bytes make a level file: a short or long one is read as far as it goes, unreported.
    FUZZ_CHECK(reporter.messages.empty());

    // Record k lands in pattern k byte for byte, a short last record only as far as it
    // goes; records after the 100th and the patterns no record reaches stay as before (on).
    // Compared a whole pattern at a time: a check per cell took a sixth of the time.
    for (size_t k = 0; k < size_t(LevelCount); ++k) {
        TLevelPattern expected;
        expected.Cells.fill(1);
        if (k * 64 < size)
            std::copy_n(data + k * 64, std::min<size_t>(64, size - k * 64), expected.Cells.begin());
        FUZZ_CHECK(levels.Patterns[k].Cells == expected.Cells);
    }
    return 0;
}
