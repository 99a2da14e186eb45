/*
 * Turns a film file into a current picture and a buffer of sound samples, driven by the time the
 * caller asks for. decodeUntil pulls pictures through nextVideoFrame, which calls readPacket
 * whenever the video decoder runs dry, and sound packets met on the way are decoded into sound_.
 * One picture is kept decoded ahead in next_, because only the time stamp of the following picture
 * tells when the current one stops showing. seek moves the file position and resets this state,
 * and the next decodeUntil then decodes forward to the wanted time.
 */
#include "platform/media/movie_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/media/av_error.h"
#include "platform/media/libav_library.h"

namespace engine {
namespace {

// Returns an opened decoder owned by the caller, or null with the reason in `error`. On failure
// avcodec_free_context also sets `context` to null, so the shared return at the end covers both
// outcomes.
AVCodecContext* openDecoder(const LibavLibrary& av, AVFormatContext* format, int stream,
                            std::string& error) {
  const AVCodecParameters* params = format->streams[stream]->codecpar;
  const AVCodec* codec = av.avcodec_find_decoder(params->codec_id);
  if (!codec) {
    error = "no decoder for " + std::string(av.avcodec_get_name(params->codec_id));
    return nullptr;
  }
  AVCodecContext* context = av.avcodec_alloc_context3(codec);
  int err = context ? av.avcodec_parameters_to_context(context, params) : AVERROR(ENOMEM);
  if (err >= 0) err = av.avcodec_open2(context, codec, nullptr);
  if (err < 0) {
    error = avErrorText(err);
    av.avcodec_free_context(&context);
  }
  return context;
}

// One sample of any plain sample format as a float from -1 to 1.
float sampleAt(const LibavLibrary& av, const AVFrame* f, int channel, int index, int channels) {
  auto format = static_cast<AVSampleFormat>(f->format);
  bool planar = av.av_sample_fmt_is_planar(format);
  int plane = planar ? channel : 0;
  // In interleaved stereo, sample 3 of channel 1 is value 3 * 2 + 1 = 7 of plane 0; in a planar
  // format it is value 3 of plane 1.
  int at = planar ? index : index * channels + channel;
  // extended_data reaches every plane, while the frame's `data` array holds only eight pointers,
  // too few for planar sound with more channels.
  const uint8_t* data = f->extended_data[plane];
  // The packed name of a format stands for its planar twin too, so one case serves both layouts.
  switch (av.av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_FLT:
      return reinterpret_cast<const float*>(data)[at];
    case AV_SAMPLE_FMT_DBL:
      return static_cast<float>(reinterpret_cast<const double*>(data)[at]);
    case AV_SAMPLE_FMT_S16:
      // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5; the top value 32767 stays just under
      // 1.
      return reinterpret_cast<const int16_t*>(data)[at] / 32768.0f;
    case AV_SAMPLE_FMT_S32:
      return static_cast<float>(reinterpret_cast<const int32_t*>(data)[at] / 2147483648.0);
    case AV_SAMPLE_FMT_U8:
      return (data[at] - 128) / 128.0f;
    default:
      return 0;
  }
}

}  // namespace

// Each early return destroys the half-built decoder, whose destructor releases whatever was opened
// so far. Only a missing picture stream is fatal; sound is optional.
std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::filesystem::path& file,
                                                 std::string& error) {
  const LibavLibrary* library = LibavLibrary::open(error);
  if (!library) return nullptr;
  const LibavLibrary& av = *library;
  std::unique_ptr<MovieDecoder> d(new MovieDecoder(av));
  if (int err = av.avformat_open_input(&d->format_, file.c_str(), nullptr, nullptr); err < 0) {
    error = avErrorText(err);
    return nullptr;
  }
  if (int err = av.avformat_find_stream_info(d->format_, nullptr); err < 0) {
    error = avErrorText(err);
    return nullptr;
  }
  d->videoStream_ = av.av_find_best_stream(d->format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (d->videoStream_ < 0) {
    error = "no video stream";
    return nullptr;
  }
  d->video_ = openDecoder(av, d->format_, d->videoStream_, error);
  if (!d->video_) return nullptr;
  d->width_ = d->video_->width;
  d->height_ = d->video_->height;
  // The picture buffer and the scaler's output take their size from these values, so they must be
  // positive before going on.
  if (d->width_ <= 0 || d->height_ <= 0) {
    error = "the video stream has no pictures";
    return nullptr;
  }
  // Passing the video stream makes libavformat prefer sound that belongs to the same programme as
  // the pictures.
  d->audioStream_ =
      av.av_find_best_stream(d->format_, AVMEDIA_TYPE_AUDIO, -1, d->videoStream_, nullptr, 0);
  if (d->audioStream_ >= 0) {
    std::string soundError;  // a film whose sound cannot be decoded still plays, silent
    d->audio_ = openDecoder(av, d->format_, d->audioStream_, soundError);
    if (d->audio_ && (d->audio_->ch_layout.nb_channels <= 0 || d->audio_->sample_rate <= 0))
      av.avcodec_free_context(&d->audio_);  // sound of no shape: the film plays silent
    if (d->audio_) {
      d->channels_ = d->audio_->ch_layout.nb_channels;
      d->sampleRate_ = d->audio_->sample_rate;
    }
  }
  // The container's duration counts in AV_TIME_BASE units, millionths of a second: 90500000
  // becomes 90.5. An unknown duration leaves 0.
  if (d->format_->duration > 0) d->duration_ = d->format_->duration / double(AV_TIME_BASE);
  d->packet_ = av.av_packet_alloc();
  d->next_ = av.av_frame_alloc();
  d->sample_ = av.av_frame_alloc();
  // Opaque black until the first picture is converted. The size stays fixed from here on, as
  // convert scales every frame to it.
  d->picture_.assign(static_cast<size_t>(d->width_) * d->height_, 0xff000000u);
  return d;
}

// Also runs when open() gives up halfway: the free calls accept members that are still null.
MovieDecoder::~MovieDecoder() {
  av_.sws_freeContext(scaler_);
  av_.av_frame_free(&next_);
  av_.av_frame_free(&sample_);
  av_.av_frame_free(&rgb_);
  av_.av_packet_free(&packet_);
  av_.avcodec_free_context(&video_);
  av_.avcodec_free_context(&audio_);
  av_.avformat_close_input(&format_);
}

// Seconds from the stream's own start. With a time base of 1/90000 and a start time of 3600, a
// stamp of 183600 gives 180000 / 90000 = 2 seconds. A frame without any stamp counts as time 0.
double MovieDecoder::frameSeconds(const AVFrame* frame, int stream) const {
  const AVStream* s = format_->streams[stream];
  int64_t pts = frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) pts = frame->pts;
  if (pts == AV_NOPTS_VALUE) return 0;
  if (s->start_time != AV_NOPTS_VALUE) pts -= s->start_time;
  return pts * av_q2d(s->time_base);
}

// Moves the input on by one packet and gives it to the decoder of its stream; packets of other
// streams are dropped.
void MovieDecoder::readPacket() {
  if (av_.av_read_frame(format_, packet_) < 0) {
    // The end (or a damaged rest of the file): drain what the decoders still hold.
    inputDone_ = true;
    // A null packet tells the decoder that no more input comes, so it releases the pictures it
    // held back for reordering.
    av_.avcodec_send_packet(video_, nullptr);
    if (audio_) decodeSound(nullptr);
    return;
  }
  if (packet_->stream_index == videoStream_)
    av_.avcodec_send_packet(video_, packet_);  // a damaged packet is skipped
  else if (audio_ && packet_->stream_index == audioStream_)
    decodeSound(packet_);
  // av_read_frame hands over a reference with each packet, so it is released here whichever stream
  // it came from.
  av_.av_packet_unref(packet_);
}

bool MovieDecoder::nextVideoFrame() {
  for (;;) {
    int err = av_.avcodec_receive_frame(video_, next_);
    if (err == 0) return haveNext_ = true;
    // EAGAIN only means the decoder wants more input. Any other error, or a wish for more once the
    // input is done, ends the pictures; without the inputDone_ test the loop would go on reading
    // at the end of the file.
    if (err != AVERROR(EAGAIN) || inputDone_) {
      ended_ = true;
      return false;
    }
    readPacket();
  }
}

// Appends to sound_ until takeSound collects it. One packet can hold several pieces, hence the
// loop; a null packet drains the decoder at the end.
void MovieDecoder::decodeSound(const AVPacket* packet) {
  if (av_.avcodec_send_packet(audio_, packet) < 0) return;
  while (av_.avcodec_receive_frame(audio_, sample_) == 0) {
    // A damaged stream can change its channels midway (mono to 21 channels): each piece is read
    // with its own count and handed on in the shape the film opened with, a missing channel
    // repeating the last one the piece has.
    int frameChannels = sample_->ch_layout.nb_channels;
    double start = frameSeconds(sample_, audioStream_);
    double length = sample_->nb_samples / double(std::max(1, sample_->sample_rate));
    // A piece is kept whole if any of it lies after soundFrom_. After a seek to 10 s, 1024 samples
    // at 48000 Hz starting at 9.98 end at about 10.001 and stay; a piece ending at 10 or earlier
    // is dropped.
    if (frameChannels > 0 && start + length > soundFrom_) {
      size_t at = sound_.size();
      sound_.resize(at + static_cast<size_t>(sample_->nb_samples) * channels_);
      for (int i = 0; i < sample_->nb_samples; ++i)
        for (int c = 0; c < channels_; ++c)
          sound_[at + static_cast<size_t>(i) * channels_ + c] =
              sampleAt(av_, sample_, std::min(c, frameChannels - 1), i, frameChannels);
    }
    av_.av_frame_unref(sample_);
  }
}

void MovieDecoder::convert(const AVFrame* frame) {
  // The cached context is reused while the frame's size and format stay the same and rebuilt when
  // they change, so a stream that changes size midway still fills the same picture.
  scaler_ = av_.sws_getCachedContext(scaler_, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), width_, height_,
                                     AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return;
  // libswscale writes whole vector registers, past the end of a row: it gets a padded picture of
  // its own, copied row by row into ours.
  if (!rgb_) {
    rgb_ = av_.av_frame_alloc();
    rgb_->format = AV_PIX_FMT_RGB32;
    rgb_->width = width_;
    rgb_->height = height_;
    // Without a buffer the frame is freed and rgb_ becomes null again, so the old picture stays
    // and the next call tries afresh.
    if (av_.av_frame_get_buffer(rgb_, 0) < 0) av_.av_frame_free(&rgb_);
  }
  if (!rgb_) return;
  av_.sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, rgb_->data,
                rgb_->linesize);
  for (int y = 0; y < height_; ++y)
    std::memcpy(&picture_[static_cast<size_t>(y) * width_], rgb_->data[0] + y * rgb_->linesize[0],
                static_cast<size_t>(width_) * 4);
}

// With pictures at 0, 0.04 and 0.08 and `seconds` at 0.05, the first two pass through `due`, the
// third waits in next_ for a later call, and only the one at 0.04 is converted.
bool MovieDecoder::decodeUntil(double seconds) {
  // Only the last picture due is converted: after a seek many are decoded to reach it.
  AVFrame* due = av_.av_frame_alloc();
  bool changed = false;
  while (haveNext_ || nextVideoFrame()) {
    double at = frameSeconds(next_, videoStream_);
    // Until something has been shown, the first picture is taken whatever its stamp, so there is
    // one even if the film starts late. The small slack absorbs rounding in the time sums.
    if (shownAny_ && at > seconds + 1e-6) break;
    // av_frame_move_ref overwrites its target without releasing it, so the previous picture must
    // be let go first.
    av_.av_frame_unref(due);
    av_.av_frame_move_ref(due, next_);
    haveNext_ = false;
    shownAny_ = changed = true;
    pictureTime_ = at;
  }
  if (changed) convert(due);
  av_.av_frame_free(&due);
  return changed;
}

void MovieDecoder::seek(double seconds) {
  seconds = std::clamp(seconds, 0.0, duration_);
  const AVStream* s = format_->streams[videoStream_];
  // The reverse of frameSeconds: 2 seconds at 1/90000 is 180000, plus a start time of 3600 gives
  // 183600.
  int64_t target = static_cast<int64_t>(std::llround(seconds / av_q2d(s->time_base)));
  if (s->start_time != AV_NOPTS_VALUE) target += s->start_time;
  // Decoding can start only at a key frame, so the backward flag picks one at or before the
  // target; decodeUntil covers the rest.
  av_.av_seek_frame(format_, videoStream_, target, AVSEEK_FLAG_BACKWARD);
  // Flushing forgets frames from the old place and also ends the draining state, so a film that
  // had reached its end can decode again.
  av_.avcodec_flush_buffers(video_);
  if (audio_) av_.avcodec_flush_buffers(audio_);
  haveNext_ = inputDone_ = ended_ = shownAny_ = false;
  // Packets after the key frame carry sound from before the target; decodeSound uses this mark to
  // leave it out.
  soundFrom_ = seconds;
  sound_.clear();
}

}  // namespace engine
