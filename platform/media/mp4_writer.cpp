/*
 * Turns filmed pictures and float sound into one MP4 file through FFmpeg's libraries. open() must
 * succeed first, then writeVideo() and writeAudio() may come in any mix, and finish() comes last.
 * Pictures are scaled into one reused frame and encoded at once, while sound passes through a FIFO
 * because the AAC encoder takes pieces of a fixed size; both end in encode(), which hands the
 * packets to the muxer. Time is counted in whole units, frame slots for the picture and samples
 * for the sound: audioNext_ marks what has entered the FIFO, audioEncoded_ what has left it.
 */
#include "platform/media/mp4_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/media/av_error.h"
#include "platform/media/libav_library.h"

namespace engine {

// The lightest preset: on a two-core phone it leaves the game its core, and its memory is a
// fraction of the slower presets'. At 5.9 Mbit/s for a half-screen film the picture stays clean.
const char* const kRecorderPreset = "ultrafast";
const char* const kRecorderX264Params = "scenecut=0";

namespace {

// One x264 thread (the recorder's own): it keeps up with 30 frames a second many times over,
// and the memory does not grow with the machine's cores.
constexpr int kEncoderThreads = 1;
constexpr int kAudioBitRate = 128000;
// Sound that stops for longer than this is filled with silence, so it stays in step.
constexpr double kAudioGapSeconds = 0.25;

std::string failed(const char* what, int code) {
  return std::string(what) + ": " + avErrorText(code);
}

// Where a picture of another shape than the film goes inside it: as large as fits, centred,
// at even places and sizes (4:2:0 pictures). A shape within a pixel or two of the film's, as
// rounding gives, fills it.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};
// The cross products compare the two shapes without division. A 1000x500 picture in a 540x960 film
// is the wider one, so it keeps width 540, gets height 540 * 500 / 1000 = 270 and sits at y = (960
// - 270) / 2 = 345, lowered to the even 344.
Placement fitInside(int pictureWidth, int pictureHeight, int filmWidth, int filmHeight) {
  int64_t width = filmWidth, height = filmHeight;
  if (int64_t{pictureWidth} * filmHeight > int64_t{pictureHeight} * filmWidth)
    height = int64_t{filmWidth} * pictureHeight / pictureWidth;
  else
    width = int64_t{filmHeight} * pictureWidth / pictureHeight;
  // A 1080x2338 picture in a 540x1170 film comes to height 1169, one short, so it is stretched
  // over the whole film rather than given a hairline bar.
  if (width >= filmWidth - 2 && height >= filmHeight - 2) return {0, 0, filmWidth, filmHeight};
  // A very thin picture would round down to 0, which the scaler cannot make, so each side stays at
  // least 2.
  int w = std::max(2, static_cast<int>(width) & ~1), h = std::max(2, static_cast<int>(height) & ~1);
  return {((filmWidth - w) / 2) & ~1, ((filmHeight - h) / 2) & ~1, w, h};
}

// Black in the film's limited-range YUV.
void paintBlack(AVFrame& picture) {
  // The colour planes have half the rows and columns, rounded up; 16 is black in the brightness
  // plane and 128 is "no colour" in the other two.
  const int chromaHeight = (picture.height + 1) / 2;
  for (int y = 0; y < picture.height; ++y)
    std::memset(picture.data[0] + y * picture.linesize[0], 16, picture.width);
  for (int plane = 1; plane <= 2; ++plane)
    for (int y = 0; y < chromaHeight; ++y)
      std::memset(picture.data[plane] + y * picture.linesize[plane], 128, (picture.width + 1) / 2);
}

}  // namespace

Mp4Writer::~Mp4Writer() {
  if (!av_) return;  // FFmpeg's libraries did not open: nothing was made
  // These free functions accept null, so an open() that stopped halfway is cleaned up by the same
  // path as a complete one.
  av_->sws_freeContext(scaler_);
  av_->av_audio_fifo_free(fifo_);
  av_->av_packet_free(&packet_);
  av_->av_frame_free(&picture_);
  av_->av_frame_free(&sound_);
  av_->avcodec_free_context(&video_);
  av_->avcodec_free_context(&audio_);
  if (output_) {
    // Freeing the format context does not close its file, so that comes first. After a complete
    // finish() pb is already null.
    if (output_->pb) av_->avio_closep(&output_->pb);
    av_->avformat_free_context(output_);
  }
}

// Builds everything in the order the libraries need: encoders opened before their parameters are
// copied to the streams, streams described before the header is written. On an error it returns at
// once and leaves what was made to the destructor.
std::string Mp4Writer::open(const RecordingFormat& format, const std::filesystem::path& file) {
  format_ = format;
  std::string why;
  av_ = LibavLibrary::open(why);
  if (!av_) return why;
  const std::string size = std::to_string(format.width) + "x" + std::to_string(format.height);
  // Films are half the screen's size: a screen under 4 pixels a side leaves nothing to film.
  if (format.width < 2 || format.height < 2)
    return "the screen is too small to film (a " + size + " picture)";
  // 4:2:0 stores one colour sample for each 2x2 block, so both sides must be even.
  if (format.width % 2 || format.height % 2) return "frame size " + size + " is not even";
  int rc = av_->avformat_alloc_output_context2(&output_, nullptr, "mp4", file.c_str());
  if (rc < 0) return failed("MP4 output", rc);

  const AVCodec* h264 = av_->avcodec_find_encoder_by_name("libx264");
  const AVCodec* aac = av_->avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!h264 || !aac) return "the H.264 or AAC encoder is missing";

  // The rate becomes a fraction with a denominator of at most 1000: 30 gives 30/1, 29.97 gives
  // 2997/100. Its inverse is the time base, so one tick is one frame slot and writeVideo() can use
  // the slot number as the timestamp.
  AVRational rate = av_->av_d2q(format.frameRate, 1000);
  video_ = av_->avcodec_alloc_context3(h264);
  video_->width = format.width;
  video_->height = format.height;
  video_->pix_fmt = AV_PIX_FMT_YUV420P;
  video_->time_base = av_inv_q(rate);
  video_->framerate = rate;
  video_->bit_rate = format.bitRate;
  // In frames: 3 seconds at 30 a second give 90. writeVideo() reads this value back to place its
  // own key frames.
  video_->gop_size =
      std::max(1, static_cast<int>(std::lround(format.keyFrameInterval * av_q2d(rate))));
  video_->thread_count = kEncoderThreads;
  video_->color_range = AVCOL_RANGE_MPEG;
  video_->colorspace = AVCOL_SPC_SMPTE170M;
  av_->av_opt_set(video_->priv_data, "preset", kRecorderPreset, 0);
  // Key frames exactly at the interval, none extra at scene changes.
  av_->av_opt_set(video_->priv_data, "x264-params", kRecorderX264Params, 0);
  // MP4 keeps the codec's setup data in the file's header instead of repeating it in the stream.
  // The encoder must know this before avcodec_open2(), which produces that data.
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((rc = av_->avcodec_open2(video_, h264, nullptr)) < 0) return failed("H.264 encoder", rc);

  audio_ = av_->avcodec_alloc_context3(aac);
  audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audio_->sample_rate = format.sampleRate;
  av_->av_channel_layout_default(&audio_->ch_layout, format.channelCount);
  audio_->bit_rate = kAudioBitRate;
  audio_->time_base = {1, format.sampleRate};
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((rc = av_->avcodec_open2(audio_, aac, nullptr)) < 0) return failed("AAC encoder", rc);

  videoStream_ = av_->avformat_new_stream(output_, nullptr);
  audioStream_ = av_->avformat_new_stream(output_, nullptr);
  if (!videoStream_ || !audioStream_) return "no memory for the streams";
  // Only an opened encoder has its setup data and final settings to copy.
  av_->avcodec_parameters_from_context(videoStream_->codecpar, video_);
  // A request only: avformat_write_header() may choose another time base, which is why encode()
  // rescales each packet.
  videoStream_->time_base = video_->time_base;
  av_->avcodec_parameters_from_context(audioStream_->codecpar, audio_);
  audioStream_->time_base = audio_->time_base;

  picture_ = av_->av_frame_alloc();
  sound_ = av_->av_frame_alloc();
  packet_ = av_->av_packet_alloc();
  // frame_size is known once the AAC encoder is open. Four frames is the starting room; the FIFO
  // grows if a write needs more.
  fifo_ = av_->av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, format.channelCount, audio_->frame_size * 4);
  if (!picture_ || !sound_ || !packet_ || !fifo_) return "no memory for the encoder";
  picture_->format = AV_PIX_FMT_YUV420P;
  picture_->width = format.width;
  picture_->height = format.height;
  if ((rc = av_->av_frame_get_buffer(picture_, 0)) < 0) return failed("picture buffer", rc);

  if ((rc = av_->avio_open(&output_->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0)
    return failed(file.c_str(), rc);
  if ((rc = av_->avformat_write_header(output_, nullptr)) < 0) return failed("MP4 header", rc);
  // From here finish() has a file to complete; before this it refuses.
  headerWritten_ = true;
  return checkIo();
}

// libavformat buffers its output, so a write can seem to work while the disk is full. The error
// stays in pb and is picked up here.
std::string Mp4Writer::checkIo() {
  if (output_->pb && output_->pb->error < 0) return failed("writing the file", output_->pb->error);
  return {};
}

// Sends one frame and writes out each packet that is ready; a null frame flushes the encoder.
// Since the packets are drained after each send, the encoder has room for the next frame.
std::string Mp4Writer::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  int rc = av_->avcodec_send_frame(codec, frame);
  if (rc < 0) return failed("encoding", rc);
  while ((rc = av_->avcodec_receive_packet(codec, packet_)) >= 0) {
    av_->av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
    packet_->stream_index = stream->index;
    // Takes over the packet's data and leaves packet_ blank, ready for the next turn of the loop.
    rc = av_->av_interleaved_write_frame(output_, packet_);
    if (rc < 0) return failed("writing the file", rc);
  }
  // EAGAIN means the encoder wants more input, EOF that a flush is complete; both are the normal
  // ways out of the loop.
  if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) return failed("encoding", rc);
  return checkIo();
}

std::string Mp4Writer::writeVideo(const RecorderPipeline::RawFrame& frame) {
  // Timestamps must rise, so a second picture for a slot, or a late one, is skipped without an
  // error. lastSlot_ starts at -1, which lets slot 0 through.
  if (frame.slot <= lastSlot_) return {};
  // A window resized while filming: the picture keeps its shape, with black bars around it.
  const Placement at = fitInside(frame.width, frame.height, format_.width, format_.height);
  // Reuses the scaler while the sizes stay the same and replaces it when the window's size
  // changes.
  scaler_ = av_->sws_getCachedContext(scaler_, frame.width, frame.height, AV_PIX_FMT_RGB32,
                                      at.width, at.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                      nullptr, nullptr, nullptr);
  if (!scaler_)
    return "no scaler for " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
  // The encoder may still hold the last picture's buffer; writing into it would change a frame not
  // yet encoded. This gives picture_ a buffer of its own when needed.
  int rc = av_->av_frame_make_writable(picture_);
  if (rc < 0) return failed("picture buffer", rc);
  const bool bars = at.width != format_.width || at.height != format_.height;
  // The reused buffer still holds the previous picture, so the bars are painted again each time.
  if (bars) paintBlack(*picture_);
  // The colour planes are offset by half: y = 344 is row 172 there. This is exact because
  // fitInside() gives even places.
  uint8_t* target[4] = {picture_->data[0] + at.y * picture_->linesize[0] + at.x,
                        picture_->data[1] + at.y / 2 * picture_->linesize[1] + at.x / 2,
                        picture_->data[2] + at.y / 2 * picture_->linesize[2] + at.x / 2, nullptr};
  const uint8_t* source[1] = {frame.pixels.data()};
  const int pitch[1] = {frame.pitch};
  av_->sws_scale(scaler_, source, pitch, 0, frame.height, target, picture_->linesize);
  picture_->pts = frame.slot;
  // A key frame every interval of film time, by the frames' timestamps: after dropped frames a
  // count of frames would put them late.
  picture_->pict_type = AV_PICTURE_TYPE_NONE;
  if (frame.slot >= nextKeySlot_) {
    picture_->pict_type = AV_PICTURE_TYPE_I;
    const int64_t interval = std::max<int64_t>(video_->gop_size, 1);
    // With an interval of 90, slot 0 is a key frame and sets 90 next. If slots 89 to 92 are
    // dropped, 93 becomes the key frame and the next is (93 / 90 + 1) * 90 = 180, so a late one
    // does not shift those after it.
    nextKeySlot_ = (frame.slot / interval + 1) * interval;
  }
  lastSlot_ = frame.slot;
  std::string error = encode(video_, videoStream_, picture_);
  if (error.empty()) ++framesEncoded_;
  return error;
}

// Adds silence in pieces of at most one encoder frame, encoding as it goes, so a long gap does not
// swell the FIFO. Each channel points at the same block of zeros.
std::string Mp4Writer::pushSilence(int64_t frames) {
  std::vector<float> zeros(static_cast<size_t>(audio_->frame_size));
  std::vector<void*> planes(static_cast<size_t>(format_.channelCount), zeros.data());
  while (frames > 0) {
    int n = static_cast<int>(std::min<int64_t>(frames, audio_->frame_size));
    if (av_->av_audio_fifo_write(fifo_, planes.data(), n) < n) return "no memory for sound";
    frames -= n;
    audioNext_ += n;
    if (std::string error = drainAudio(false); !error.empty()) return error;
  }
  return {};
}

// The encoder takes one plane per channel, so L R L R is split into L L and R R before it enters
// the FIFO.
std::string Mp4Writer::pushSamples(const float* interleaved, int64_t frames) {
  int channels = format_.channelCount;
  std::vector<std::vector<float>> split(static_cast<size_t>(channels),
                                        std::vector<float>(static_cast<size_t>(frames)));
  std::vector<void*> planes;
  for (int c = 0; c < channels; ++c) {
    for (int64_t i = 0; i < frames; ++i) split[c][i] = interleaved[i * channels + c];
    planes.push_back(split[c].data());
  }
  if (av_->av_audio_fifo_write(fifo_, planes.data(), static_cast<int>(frames)) < frames)
    return "no memory for sound";
  audioNext_ += frames;
  return drainAudio(false);
}

// Encodes whole frames from the FIFO and leaves the rest for later, unless `all` is set.
std::string Mp4Writer::drainAudio(bool all) {
  int size = audio_->frame_size;
  while (av_->av_audio_fifo_size(fifo_) >= size || (all && av_->av_audio_fifo_size(fifo_) > 0)) {
    // The last piece is padded with silence to a whole frame.
    if (av_->av_audio_fifo_size(fifo_) < size) {
      // pushSilence() calls back here with `all` false and encodes the frame it completes. With
      // 300 samples left of 1024, it adds 724, the FIFO empties and this loop ends.
      if (std::string error = pushSilence(size - av_->av_audio_fifo_size(fifo_)); !error.empty())
        return error;
      continue;
    }
    // The unref below clears the frame's fields as well as its buffer, so they are set again for
    // each piece.
    sound_->nb_samples = size;
    sound_->format = AV_SAMPLE_FMT_FLTP;
    sound_->sample_rate = format_.sampleRate;
    av_->av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
    int rc = av_->av_frame_get_buffer(sound_, 0);
    if (rc < 0) return failed("sound buffer", rc);
    av_->av_audio_fifo_read(fifo_, reinterpret_cast<void**>(sound_->data), size);
    // Counted in samples, which is the audio time base.
    sound_->pts = audioEncoded_;
    audioEncoded_ += size;
    std::string error = encode(audio_, audioStream_, sound_);
    av_->av_frame_unref(sound_);
    if (!error.empty()) return error;
  }
  return {};
}

std::string Mp4Writer::writeAudio(const float* samples, int frames, double timestamp) {
  if (frames <= 0) return {};
  // `timestamp` is the end of the chunk: 1024 frames stamped 1.0 s at 44100 start at sample 43076.
  int64_t start = std::llround(timestamp * format_.sampleRate) - frames;
  int64_t gap = start - audioNext_;
  // The first sound is placed exactly, whatever the gap. Later a gap must pass 11025 samples at
  // 44100; smaller ones, and overlaps, are ignored and the samples simply follow on. Small gaps
  // add up, since audioNext_ counts only what was written.
  if (gap > 0 && (!audioStarted_ || gap > kAudioGapSeconds * format_.sampleRate)) {
    if (std::string error = pushSilence(gap); !error.empty()) return error;
  }
  audioStarted_ = true;
  return pushSamples(samples, frames);
}

std::string Mp4Writer::finish() {
  if (!headerWritten_) return "the file was never opened";
  if (framesEncoded_ == 0) return "no frame was filmed";
  // The end of the last frame in samples: last slot 89 at 30 frames a second gives 90 / 30 = 3 s,
  // or 132300 at 44100. Sound that already runs longer is kept.
  int64_t end = av_->av_rescale_q(lastSlot_ + 1, video_->time_base, audio_->time_base);
  std::string error;
  if (end > audioNext_) error = pushSilence(end - audioNext_);
  // The padded tail must go in before the null frames: a flushed encoder takes no more input.
  if (error.empty()) error = drainAudio(true);
  if (error.empty()) error = encode(audio_, audioStream_, nullptr);
  if (error.empty()) error = encode(video_, videoStream_, nullptr);
  if (!error.empty()) return error;
  // The index covers all packets, so it is written after both encoders are empty.
  if (int rc = av_->av_write_trailer(output_); rc < 0) return failed("finishing the file", rc);
  if (error = checkIo(); !error.empty()) return error;
  // Closing writes out what is still buffered and can fail too, so its result counts.
  if (int rc = av_->avio_closep(&output_->pb); rc < 0) return failed("closing the file", rc);
  return {};
}

}  // namespace engine
