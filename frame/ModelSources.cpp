/*
 * Defines the model sources of four alignment formats by expanding one macro for each, so they
 * differ only in the arguments given here.
 */
#include "common/SourceBody.h"
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include "msa/MsaFormat.h"
#include "msf/MsfFormat.h"
#include "nexus/NexusFormat.h"
#include "phylip/PhylipFormat.h"

namespace Zent {

// Each line pairs a source class with its format id constant and format type.
ZENT_DEFINE_MODEL_SOURCE(MMSAModelSource, MSA_ALN_Format, Msa::Format)
ZENT_DEFINE_MODEL_SOURCE(MSFModelSource, MSF_ALN_Format, Msf::Format)
ZENT_DEFINE_MODEL_SOURCE(NexusModelSource, NEX_ALN_Format, Nexus::Format)
ZENT_DEFINE_MODEL_SOURCE(PHYModelSource, PHY_ALN_Format, Phylip::Format)

} // namespace Zent
