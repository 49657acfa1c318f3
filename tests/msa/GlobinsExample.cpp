#include "GlobinsExample.h"

namespace ZentTest {

// Drawn at random from a common ancestor row with about one residue in four changed, then
// gapped by hand; no natural protein.
const GlobinsExample& globinsExample() {
    static const GlobinsExample example{
        {"ZNT_GLOB_A", "ZNT_GLOB_B", "ZNT_MYO_1", "ZNT_HBX_7", "ZNT_LEGH_2"},
        {
            "--PCDLENWCTHRDQQLIDVQPWEIWCWWPCGIWLQQFVTWLVGEWWHNE---"
            "CYASVQMHWKNLISIDWETSMRLTDETQGMKSQCVVWHMNYTW",
            "MFPCYVENWCTICDQQDNDEQCWEMPCWGFWICYFLQFAEWFVGEKTWNEVNWCYHSVFMRWRNFIGIDWLTVHRLYDETQGMFSQ"
            "CDVW------",
            "EFPCDLENNFTECDQQQIDV--"
            "VEIWCWWICKCVFLQFVEWLVGEWDHDEIEWCYHSTQMRWLNLRGNDWATSSRQYDETQIMFSQCDFKMPNYSL",
            "----DVLGPKTTCDWADITVYCWEYWTWWPTICVWLQFVCNLVGAWWHDEVDWSYKHRQMRWRNLFGIDW-"
            "KSHRLYDEVDGRTSQCHDTMMNYSN",
            "SFSCDVENMMTHCDQQDIDVQCELIKCWWPCPC-"
            "FLQFVEWVSGEWWHNSVDGTYHMVQHGWINLAGIDWLTKMRLYDEIQGMFSQQD--------",
        }};
    return example;
}

} // namespace ZentTest
