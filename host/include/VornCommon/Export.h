#ifndef VORN_COMMON_EXPORT_H
#define VORN_COMMON_EXPORT_H

// The host libraries export everything they declare; the plug-in compiles with hidden
// visibility, so host types it instantiates (visitor templates, typeinfo) must stay visible.
#define VORN_API __attribute__((visibility("default")))

#endif
