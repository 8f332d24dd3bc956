// Fuzzes the entry scrambler: any text up to 255 bytes, any key, any alphabet without repeats.
#include "FuzzSupport.h"

#include "data/Scrambler.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const int32_t key = fdp.ConsumeIntegral<int32_t>();
    const bool ownAlphabet = fdp.ConsumeBool();
    std::string alphabet;
    if (ownAlphabet) {
        // Only an alphabet whose characters are distinct can be undone.
        bool seen[256] = {};
        for (unsigned char ch : fdp.ConsumeRandomLengthString(255))
            if (!seen[ch]) {
                seen[ch] = true;
                alphabet += char(ch);
            }
    }
    const std::string text = fdp.ConsumeRandomLengthString(255);

    const TEntryScrambler s = InitScrambler(alphabet, key);
    const std::string& used = alphabet.empty() ? std::string(DefaultScramblerAlphabet) : alphabet;
    FUZZ_CHECK(s.Alphabet == used);
    FUZZ_CHECK(s.Key != 0 && s.Key != INT16_MIN && s.Key <= KeyLimit);

    const std::string scrambled = s.Scramble(text);
    const std::string unscrambled = s.Unscramble(text);
    FUZZ_CHECK(s.Unscramble(scrambled) == text);
    FUZZ_CHECK(s.Scramble(unscrambled) == text);
    FUZZ_CHECK(scrambled.size() == text.size() && unscrambled.size() == text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool inAlphabet = used.find(text[i]) != std::string::npos;
        FUZZ_CHECK(inAlphabet == (used.find(scrambled[i]) != std::string::npos));
        if (!inAlphabet)
            FUZZ_CHECK(scrambled[i] == text[i] && unscrambled[i] == text[i]);
    }
    // The sign of the key does not matter.
    FUZZ_CHECK(InitScrambler(alphabet, key == INT32_MIN ? key : -key).Scramble(text) == scrambled);
    return 0;
}
