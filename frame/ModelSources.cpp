#include "common/SourceBody.h"
#include "frame/ClustalModelSource.h"
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/StockholmModelSource.h"

#include "clustal/ClustalFormat.h"
#include "msa/MsaFormat.h"
#include "msf/MsfFormat.h"
#include "nexus/NexusFormat.h"
#include "phylip/PhylipFormat.h"
#include "stockholm/StockholmFormat.h"

namespace Zent {

ZENT_DEFINE_MODEL_SOURCE(MMSAModelSource, MSA_ALN_Format, Msa::Format)
ZENT_DEFINE_MODEL_SOURCE(MSFModelSource, MSF_ALN_Format, Msf::Format)
ZENT_DEFINE_MODEL_SOURCE(NexusModelSource, NEX_ALN_Format, Nexus::Format)
ZENT_DEFINE_MODEL_SOURCE(PHYModelSource, PHY_ALN_Format, Phylip::Format)
ZENT_DEFINE_MODEL_SOURCE(ClustalModelSource, CLUSTAL_ALN_Format, Clustal::Format)
ZENT_DEFINE_MODEL_SOURCE(StockholmModelSource, STOCKHOLM_ALN_Format, Stockholm::Format)

} // namespace Zent
