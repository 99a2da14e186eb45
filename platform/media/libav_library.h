#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/core/library_table.h"

namespace engine {

// The functions of FFmpeg's libraries that the cameras, the recorder and the movie player call.
#define FRENTE_LIBAV_FUNCTIONS(F)    \
  F(av_audio_fifo_alloc)             \
  F(av_audio_fifo_free)              \
  F(av_audio_fifo_read)              \
  F(av_audio_fifo_size)              \
  F(av_audio_fifo_write)             \
  F(av_channel_layout_copy)          \
  F(av_channel_layout_default)       \
  F(av_d2q)                          \
  F(av_dict_free)                    \
  F(av_dict_set)                     \
  F(av_find_best_stream)             \
  F(av_find_input_format)            \
  F(av_frame_alloc)                  \
  F(av_frame_free)                   \
  F(av_frame_get_buffer)             \
  F(av_frame_make_writable)          \
  F(av_frame_move_ref)               \
  F(av_frame_unref)                  \
  F(av_get_packed_sample_fmt)        \
  F(av_interleaved_write_frame)      \
  F(av_log_set_level)                \
  F(av_opt_set)                      \
  F(av_packet_alloc)                 \
  F(av_packet_free)                  \
  F(av_packet_rescale_ts)            \
  F(av_packet_unref)                 \
  F(av_read_frame)                   \
  F(av_rescale_q)                    \
  F(av_sample_fmt_is_planar)         \
  F(av_seek_frame)                   \
  F(av_strerror)                     \
  F(av_write_trailer)                \
  F(avcodec_alloc_context3)          \
  F(avcodec_find_decoder)            \
  F(avcodec_find_encoder)            \
  F(avcodec_find_encoder_by_name)    \
  F(avcodec_flush_buffers)           \
  F(avcodec_free_context)            \
  F(avcodec_get_name)                \
  F(avcodec_open2)                   \
  F(avcodec_parameters_from_context) \
  F(avcodec_parameters_to_context)   \
  F(avcodec_receive_frame)           \
  F(avcodec_receive_packet)          \
  F(avcodec_send_frame)              \
  F(avcodec_send_packet)             \
  F(avdevice_free_list_devices)      \
  F(avdevice_list_input_sources)     \
  F(avdevice_register_all)           \
  F(avformat_alloc_context)          \
  F(avformat_alloc_output_context2)  \
  F(avformat_close_input)            \
  F(avformat_find_stream_info)       \
  F(avformat_free_context)           \
  F(avformat_new_stream)             \
  F(avformat_open_input)             \
  F(avformat_write_header)           \
  F(avio_closep)                     \
  F(avio_open)                       \
  F(sws_freeContext)                 \
  F(sws_getCachedContext)            \
  F(sws_scale)

#define FRENTE_LIBAV_FILE(name, major) "lib" name ".so." AV_STRINGIFY(major)

// FFmpeg's libraries, opened with the first camera, recording or film rather than at launch:
// with all they bring (some 200 libraries of codecs, filters and devices) they are most of
// what the game would load, and neither the menu nor an unfilmed round needs them. The
// versions are those of the headers the game is built against. libavdevice brings libavfilter
// and libswresample.
struct LibavLibrary : LibraryTable<LibavLibrary> {
  static constexpr const char* kWhat = "FFmpeg's libraries";
  static constexpr const char* kFiles[] = {
      FRENTE_LIBAV_FILE("avutil", LIBAVUTIL_VERSION_MAJOR),
      FRENTE_LIBAV_FILE("swscale", LIBSWSCALE_VERSION_MAJOR),
      FRENTE_LIBAV_FILE("avcodec", LIBAVCODEC_VERSION_MAJOR),
      FRENTE_LIBAV_FILE("avformat", LIBAVFORMAT_VERSION_MAJOR),
      FRENTE_LIBAV_FILE("avdevice", LIBAVDEVICE_VERSION_MAJOR)};
  FRENTE_LIBRARY_FUNCTIONS(FRENTE_LIBAV_FUNCTIONS)
  // FFmpeg's libraries print their own chatter on stderr; the game reports what goes wrong in
  // its own log lines, so only their fatal errors stay. The cameras' inputs are registered.
  void ready() const;
};

#undef FRENTE_LIBAV_FILE

}  // namespace engine
