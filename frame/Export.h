#ifndef ZENT_FRAME_EXPORT_H
#define ZENT_FRAME_EXPORT_H

// The library is built with hidden visibility; only the four model sources are exported.
#define ZENT_API __attribute__((visibility("default")))

#endif
