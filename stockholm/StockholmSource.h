#ifndef ZENT_STOCKHOLM_STOCKHOLMSOURCE_H
#define ZENT_STOCKHOLM_STOCKHOLMSOURCE_H

#include "common/SourceBody.h"
#include "stockholm/StockholmFormat.h"

namespace Zent::Stockholm {

// The converter's source: it writes the wrapped layout when asked to. Seen outside the
// descriptor so that a save of rows given beside the model keeps the layout asked for.
class ConverterSource : public FormatSource<Format> {
public:
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override {
        return wrapped ? SourceBody<WrappedFormat>::save(path, model, context)
                       : FormatSource::save(path, model, context);
    }

    bool wrapped = false;
};

} // namespace Zent::Stockholm

#endif
