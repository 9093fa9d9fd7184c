#!/usr/bin/env python3
"""Builds the packaged assets (images/, m/, w/, fonts/, audio/) from the sources in this folder.

Everything the game draws or plays is made here from our own sources: hand-written SVG under
svg/ rasterized at @1, @2, @3 and @4, generated artwork from gen/, sounds synthesized by gen/audio.py (and encoded to Ogg Vorbis),
and the bundled fonts copied from the Debian font packages. Run by the build; safe to run again.
"""
import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

# The build runs the generators straight from the source tree; no bytecode caches in it.
sys.dont_write_bytecode = True

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "gen"))
import svgkit  # noqa: E402 (from gen/, just put on the path)

# The bundled faces, each with the Debian package it comes from: body text, bold text, italic
# text (second lines of list buttons), the display face for titles, the signature hand, the icon
# font, the wide-coverage fallback that fills in any glyph the others lack, and the wide
# signature hand.
FONTS = {
    "text.otf": ("/usr/share/fonts/opentype/inter/Inter-Regular.otf", "fonts-inter"),
    "text-bold.otf": ("/usr/share/fonts/opentype/inter/Inter-Bold.otf", "fonts-inter"),
    "text-italic.otf": ("/usr/share/fonts/opentype/inter/Inter-Italic.otf", "fonts-inter"),
    "display.otf": ("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", "fonts-bebas-neue"),
    "signature.otf": ("/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf", "fonts-dancingscript"),
    "icons.ttf": ("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", "fonts-font-awesome"),
    "fallback.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    # A second signature hand with the letters the first lacks (Polish ones): a signature that
    # needs one of them is drawn all in this hand.
    "signature-wide.otf": ("/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf", "fonts-urw-base35"),
}

# The SVG rasterizer (librsvg2-bin); the build may name its own with --rsvg.
RSVG_PACKAGE = "librsvg2-bin"
RSVG = os.environ.get("VERSARIO_RSVG") or shutil.which("rsvg-convert") or "rsvg-convert"


def missing_tools() -> list:
    """What the build needs from the system and does not find, each as a line naming the
    Debian package that brings it."""
    missing = []
    if not (os.path.isfile(RSVG) and os.access(RSVG, os.X_OK)) and not shutil.which(RSVG):
        missing.append(f"rsvg-convert (install the Debian package {RSVG_PACKAGE})")
    import audio
    if not audio.oggenc():
        missing.append(f"oggenc (install the Debian package {audio.OGGENC_PACKAGE})")
    for name, (source, package) in FONTS.items():
        if not os.path.isfile(source):
            missing.append(f"{source} for fonts/{name} (install the Debian package {package})")
    return missing

def rasterize(svg: pathlib.Path, out_dir: pathlib.Path, name: str) -> None:
    """Writes NAME.png, NAME@2.png, NAME@3.png and NAME@4.png from one SVG whose size is in
    content units."""
    out_dir.mkdir(parents=True, exist_ok=True)
    for suffix, zoom in svgkit.SCALES.items():
        target = out_dir / f"{name}{suffix}.png"
        if target.exists() and target.stat().st_mtime >= svg.stat().st_mtime:
            continue
        subprocess.run([RSVG, "--zoom", str(zoom), "-o", str(target), str(svg)], check=True)


def copy_fonts(out: pathlib.Path) -> None:
    fonts = out / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for name, (source, _package) in FONTS.items():
        shutil.copyfile(source, fonts / name)


def build_module(name: str, out: pathlib.Path) -> None:
    """Runs one generator's build(out, rasterize); each runs in a process of its own."""
    module = __import__(name)
    if hasattr(module, "build"):
        module.build(out, rasterize)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", help="the folder to write the packaged assets to")
    parser.add_argument("--jpeg-tool", help="the PNG-to-JPEG converter built with the game")
    parser.add_argument("--rsvg", help="the rsvg-convert to use (default: the one on PATH)")
    parser.add_argument("--check", action="store_true",
                        help="only say what is missing from the system (exit 1 when something is)")
    args = parser.parse_args()
    global RSVG
    if args.rsvg:
        RSVG = args.rsvg
        os.environ["VERSARIO_RSVG"] = args.rsvg  # for the generators' processes
    missing = missing_tools()
    if missing:
        for line in missing:
            print(f"assets: missing {line}", file=sys.stderr)
        return 1
    if args.check:
        return 0
    if not args.out:
        parser.error("--out is needed to build")
    if args.jpeg_tool:
        os.environ["VERSARIO_JPEG_TOOL"] = args.jpeg_tool
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    copy_fonts(out)
    # The generators (artwork and sounds: every gen/*.py module with a build(out, rasterize)
    # function) run side by side in processes of their own, while this one rasterizes the
    # hand-written pictures: svg/<folder>/<name>.svg becomes <folder>/<name>[@2|@4].png.
    names = [p.stem for p in sorted((HERE / "gen").glob("*.py"))]
    with concurrent.futures.ProcessPoolExecutor(max(1, min(len(names), os.cpu_count() or 1))) as pool:
        generators = {name: pool.submit(build_module, name, out) for name in names}
        jobs = [(svg, out / svg.relative_to(HERE / "svg").parent, svg.stem)
                for svg in sorted((HERE / "svg").rglob("*.svg"))]
        svgkit.rasterize_all(jobs, rasterize)
        for name, future in generators.items():
            try:
                future.result()
            except subprocess.CalledProcessError as e:
                print(f"assets: gen/{name}.py failed: {' '.join(map(str, e.cmd))} exited with {e.returncode}",
                      file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
