"""Small helpers the generators share: writing files only when they change, rasterizing many SVGs
at once, and the work folder beside the packaged assets where intermediate files live.

A generator writes its SVG (or WAV) only when the new content differs from what is on disk, so the
file keeps its old modification time and build.py's rasterizer skips it: an unchanged source is
never rasterized or synthesized twice.
"""
import concurrent.futures
import hashlib
import os
import pathlib
import subprocess

# The sets every picture is made in, by file name suffix and zoom: a picture of n x m units is
# n*z x m*z pixels in each (the game draws the smallest set that its screen stretches at most
# 1.25 times: @3 on a phone of pixel ratio 3, @4 on a tablet).
SCALES = {"": 1, "@2": 2, "@3": 3, "@4": 4}


def work_dir(out: pathlib.Path, name: str) -> pathlib.Path:
    """A folder for intermediate files next to (not inside) the packaged assets folder."""
    path = out.parent / "assets-work" / name
    path.mkdir(parents=True, exist_ok=True)
    return path


def write_if_changed(path: pathlib.Path, data) -> bool:
    """Writes text or bytes to PATH unless it already holds exactly that; True if it wrote."""
    raw = data.encode("utf-8") if isinstance(data, str) else data
    if path.exists() and path.read_bytes() == raw:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(raw)
    os.replace(tmp, path)
    return True


def rasterize_all(jobs, rasterize) -> None:
    """Runs build.py's rasterize(svg, out_dir, name) for every job, several at a time."""
    workers = max(2, min(16, (os.cpu_count() or 2)))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        futures = [pool.submit(rasterize, *job) for job in jobs]
        for future in futures:
            future.result()


def source_hash(*paths: pathlib.Path, extra: str = "") -> str:
    """A fingerprint of the given source files, to tell whether generated output is current."""
    digest = hashlib.sha256(extra.encode())
    for path in paths:
        digest.update(pathlib.Path(path).read_bytes())
    return digest.hexdigest()


def svg(width: float, height: float, body: str, defs: str = "") -> str:
    """An SVG document whose size is WIDTH x HEIGHT content units."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def to_jpeg(png: pathlib.Path, jpg: pathlib.Path, quality: int = 90) -> None:
    """Converts PNG to JPEG with the converter built alongside the game (VERSARIO_JPEG_TOOL),
    unless JPG is already newer than PNG."""
    if jpg.exists() and jpg.stat().st_mtime >= png.stat().st_mtime:
        return
    tool = os.environ.get("VERSARIO_JPEG_TOOL")
    if not tool:
        raise SystemExit(f"{jpg.name} needs the JPEG converter; pass --jpeg-tool to build.py")
    jpg.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([tool, str(png), str(jpg), str(quality)], check=True)


def shade(colour: str, factor: float) -> str:
    """COLOUR ("#rrggbb") made darker (factor < 1) or lighter towards white (factor > 1)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
