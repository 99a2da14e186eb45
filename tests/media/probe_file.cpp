/*
 * Opens a media file with libavformat, notes the codec parameters of its best video and audio
 * streams, then reads the packets once to gather times and, on request, the brightness of decoded
 * frames. Everything collects in one ProbedFile, which is returned with opened still false when
 * the file or its stream information cannot be read. The decoder is set up before the packet loop,
 * fed inside it and drained after it.
 */
#include "tests/media/probe_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

namespace frente_test {

ProbedFile probeFile(const std::filesystem::path& file, bool decode) {
  ProbedFile probed;
  AVFormatContext* input = nullptr;
  if (avformat_open_input(&input, file.c_str(), nullptr, nullptr) < 0) return probed;
  if (avformat_find_stream_info(input, nullptr) < 0) {
    // A failed open leaves input null, but from here on the context exists and has to be closed.
    avformat_close_input(&input);
    return probed;
  }
  probed.opened = true;
  int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  int audio = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  AVCodecContext* decoder = nullptr;
  if (video >= 0) {
    AVCodecParameters* p = input->streams[video]->codecpar;
    probed.videoCodec = avcodec_get_name(p->codec_id);
    const char* format = av_get_pix_fmt_name(static_cast<AVPixelFormat>(p->format));
    probed.pixelFormat = format ? format : "";
    probed.width = p->width;
    probed.height = p->height;
    if (decode) {
      const AVCodec* codec = avcodec_find_decoder(p->codec_id);
      decoder = avcodec_alloc_context3(codec);
      avcodec_parameters_to_context(decoder, p);
      avcodec_open2(decoder, codec, nullptr);
    }
  }
  if (audio >= 0) {
    AVCodecParameters* p = input->streams[audio]->codecpar;
    probed.audioCodec = avcodec_get_name(p->codec_id);
    probed.sampleRate = p->sample_rate;
    probed.channels = p->ch_layout.nb_channels;
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // One packet may yield no frame or several, so this takes whatever the decoder has ready.
  auto takeFrames = [&] {
    while (avcodec_receive_frame(decoder, frame) >= 0) {
      // Rows are linesize bytes apart, which padding can make more than the width. A height of 90
      // picks row 45.
      const uint8_t* row = frame->data[0] + (frame->height / 2) * frame->linesize[0];
      double sum = 0;
      for (int x = 0; x < frame->width; ++x) sum += row[x];
      probed.rowBrightness.push_back(sum / frame->width);
    }
  };
  while (av_read_frame(input, packet) >= 0) {
    AVStream* s = input->streams[packet->stream_index];
    double start = packet->pts * av_q2d(s->time_base);
    double end = (packet->pts + packet->duration) * av_q2d(s->time_base);
    if (packet->stream_index == video) {
      probed.frameTimes.push_back(start);
      if (packet->flags & AV_PKT_FLAG_KEY) probed.keyFrameTimes.push_back(start);
      // Packets arrive in decoding order, so the last one read need not end last.
      probed.seconds = std::max(probed.seconds, end);
      if (decoder && avcodec_send_packet(decoder, packet) >= 0) takeFrames();
    } else if (packet->stream_index == audio) {
      probed.audioSeconds = std::max(probed.audioSeconds, end);
    }
    av_packet_unref(packet);
  }
  if (decoder) {
    // A null packet starts draining, which releases frames the decoder still holds back.
    avcodec_send_packet(decoder, nullptr);
    takeFrames();
  }
  std::sort(probed.frameTimes.begin(), probed.frameTimes.end());
  std::sort(probed.keyFrameTimes.begin(), probed.keyFrameTimes.end());
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&input);
  return probed;
}

}  // namespace frente_test
