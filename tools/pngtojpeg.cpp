// Build-time converter: turns a PNG made by the asset build into a JPEG (the packaged stand-in
// cover must be a real JPEG, and the SVG rasterizer writes PNG only).
//   versario_pngtojpeg IN.png OUT.jpg [QUALITY]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s IN.png OUT.jpg [QUALITY]\n", argv[0]);
    return 2;
  }
  const int quality = argc > 3 ? std::atoi(argv[3]) : 90;
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
    std::fprintf(stderr, "pngtojpeg: %s\n", IMG_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_Load(argv[1]);
  if (picture == nullptr) {
    std::fprintf(stderr, "pngtojpeg: cannot read %s: %s\n", argv[1], IMG_GetError());
    IMG_Quit();
    return 1;
  }
  // JPEG has no alpha: flatten onto opaque pixels in the picture's own colours.
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(picture);
  const int failed = opaque == nullptr || IMG_SaveJPG(opaque, argv[2], quality) != 0;
  if (failed) std::fprintf(stderr, "pngtojpeg: cannot write %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(opaque);
  IMG_Quit();
  return failed ? 1 : 0;
}
