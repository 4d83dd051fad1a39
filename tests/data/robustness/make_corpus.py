#!/usr/bin/env python3
"""Writes the hand-made seed corpus for the asset fuzz targets and the corpus test.

corpus/plist: sprite sheets, corpus/png: pictures, corpus/font: font files. Each name says
what is wrong with it. Sheets that name a texture name "sheet.png", which the fuzz targets
and the test put beside them. Run it again after changing it; fuzzing adds files of its own
(named by their hash) to the same folders.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def out(kind, name, data):
    folder = os.path.join(HERE, "corpus", kind)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- sheets ---------------------------------------------------------------------------------

def frame(name, rect, extra=""):
    return (f"<key>{name}</key><dict><key>frame</key><string>{rect}</string>"
            f"<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
            f"<key>sourceSize</key><string>{{16,16}}</string>{extra}</dict>")


def sheet(frames, metadata="<key>textureFileName</key><string>sheet.png</string>"):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
            f"<key>frames</key><dict>{frames}</dict>"
            f"<key>metadata</key><dict><key>format</key><integer>2</integer>{metadata}</dict>"
            "</dict></plist>\n")


good = sheet(frame("a.png", "{{0,0},{16,16}}") + frame("b.png", "{{16,0},{16,16}}"))
out("plist", "valid.plist", good)
out("plist", "empty.plist", b"")
out("plist", "truncated.plist", good[: len(good) // 2])
out("plist", "not-xml.plist", b"\x89PNG\r\n\x1a\n this is no sheet")
out("plist", "xml-not-plist.plist", "<?xml version='1.0'?><html><body/></html>")
out("plist", "no-frames.plist", sheet("").replace("<key>frames</key><dict></dict>", ""))
out("plist", "frames-is-array.plist",
    sheet("").replace("<key>frames</key><dict></dict>", "<key>frames</key><array/>"))
out("plist", "frame-wrong-types.plist", sheet(
    "<key>int.png</key><integer>7</integer>"
    "<key>rect-int.png</key><dict><key>frame</key><integer>3</integer></dict>"
    "<key>rotated-text.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
    "<key>rotated</key><string>yes</string></dict>"
    "<key>rotated-true.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
    "<key>rotated</key><true/></dict>"
    "<key>braces.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>"
    + frame("ok.png", "{{0,0},{8,8}}")))
out("plist", "rects-out-of-range.plist", sheet(
    frame("outside.png", "{{60,60},{16,16}}") + frame("negative.png", "{{-4,0},{16,16}}")
    + frame("zero.png", "{{0,0},{0,0}}") + frame("huge.png", "{{0,0},{1e30,1e30}}")
    + frame("overflow.png", "{{0,0},{1e400,2}}") + frame("nan.png", "{{nan,0},{4,4}}")
    + frame("int-max.png", "{{2147483647,0},{2147483647,4}}")))
out("plist", "texture-outside-folder.plist",
    sheet(frame("a.png", "{{0,0},{16,16}}"),
          "<key>textureFileName</key><string>../../etc/passwd</string>"))
out("plist", "texture-absolute.plist",
    sheet(frame("a.png", "{{0,0},{16,16}}"),
          "<key>textureFileName</key><string>/etc/passwd</string>"))
out("plist", "texture-missing.plist",
    sheet(frame("a.png", "{{0,0},{16,16}}"),
          "<key>textureFileName</key><string>nowhere.png</string>"))
out("plist", "texture-not-a-picture.plist",
    sheet(frame("a.png", "{{0,0},{16,16}}"),
          "<key>textureFileName</key><string>valid.plist</string>"))
out("plist", "deep-nesting.plist",
    "<plist>" + "<array>" * 5000 + "</array>" * 5000 + "</plist>")
out("plist", "many-frames.plist",
    sheet("".join(frame(f"f{i}.png", "{{0,0},{4,4}}") for i in range(500))))
out("plist", "format3.plist", sheet(
    "<key>t.png</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string>"
    "<key>spriteOffset</key><string>{1,1}</string>"
    "<key>spriteSourceSize</key><string>{12,12}</string>"
    "<key>textureRotated</key><false/></dict>"))
out("plist", "format0.plist", sheet(
    "<key>n.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
    "<key>width</key><integer>8</integer><key>height</key><real>8.5</real>"
    "<key>offsetX</key><real>-1e308</real><key>offsetY</key><integer>99999999999999999999</integer>"
    "<key>originalWidth</key><integer>-5</integer><key>originalHeight</key>"
    "<integer>8</integer></dict>"))
out("plist", "nul-and-utf8.plist",
    sheet(frame("nul\x00name.png", "{{0,0},{4,4}}") + frame("ümlaut\u00e9.png", "{{0,0},{4,4}}"))
    .encode("utf-8") + b"\x00\xff\xfe")
out("plist", "entities.plist",
    '<?xml version="1.0"?><!DOCTYPE plist [<!ENTITY a "aaaaaaaaaa">'
    '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><plist><string>&b;&b;&b;</string></plist>')


# --- pictures -------------------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xffffffff)


def adam7(width, height):
    """The (width, height) of each pass of an interlaced picture."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    return [((width - x + dx - 1) // dx, (height - y + dy - 1) // dy) for x, y, dx, dy in passes]


def png(width, height, depth=8, colour=6, interlace=0, rows=None, extra=b"", ihdr=None):
    bytes_per_pixel = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour, 4) * max(1, depth // 8)
    if rows is None:
        images = adam7(width, height) if interlace else [(width, height)]
        rows = b"".join(b"\x00" + bytes((x * 37 + y * 11) & 0xff for x in range(w * bytes_per_pixel))
                        for w, h in images if w > 0 for y in range(h))
    header = ihdr or struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


valid = png(16, 16)
# The texture that the sheets of the corpus name.
with open(os.path.join(HERE, "sheet.png"), "wb") as f:
    f.write(png(64, 64))
out("png", "valid-rgba.png", valid)
out("png", "valid-grey.png", png(9, 7, colour=0))
out("png", "valid-palette.png",
    png(8, 8, colour=3,
        extra=chunk(b"PLTE", bytes(i % 256 for i in range(768))) + chunk(b"tRNS", b"\x80" * 16),
        rows=b"".join(b"\x00" + bytes(range(8)) for _ in range(8))))
out("png", "valid-interlaced-16bit.png", png(5, 5, depth=16, colour=2, interlace=1))
out("png", "empty.png", b"")
out("png", "signature-only.png", valid[:8])
out("png", "truncated.png", valid[: len(valid) - 20])
out("png", "bad-crc.png", valid[:-5] + b"\x00" + valid[-4:])
out("png", "no-idat.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", valid[16:29]) + chunk(b"IEND", b""))
out("png", "zero-size.png", png(0, 0, rows=b""))
out("png", "enormous-claim.png", png(100000, 100000, rows=b"\x00"))
out("png", "max-side-little-data.png", png(8192, 8192, rows=b"\x00" * 64))
out("png", "wide-strip.png", png(8192, 1, colour=0))
out("png", "bad-colour-type.png", png(4, 4, colour=7))
out("png", "bad-depth.png", png(4, 4, depth=3))
out("png", "palette-missing.png", png(4, 4, colour=3, rows=b"\x00\x05\x05\x05\x05" * 4))
out("png", "idat-garbage.png",
    valid[:33] + chunk(b"IDAT", b"\x78\x9c" + b"\xde\xad\xbe\xef" * 8) + chunk(b"IEND", b""))
out("png", "short-rows.png", png(16, 16, rows=b"\x00" * 10))
out("png", "bad-filter.png", png(2, 2, colour=0, rows=b"\x09\x01\x02\x09\x03\x04"))
out("png", "ihdr-short.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", b"\x00\x00\x00\x10") +
    chunk(b"IEND", b""))
out("png", "chunk-length-huge.png", valid[:33] + b"\x7f\xff\xff\xffIDAT" + b"\x00" * 16)
out("png", "is-a-plist.png", good)
out("png", "is-a-gif.png", b"GIF89a\x01\x00\x01\x00\x00\x00\x00;")
out("png", "is-a-jpeg.png", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + b"\x00" * 40 + b"\xff\xd9")


# --- fonts ----------------------------------------------------------------------------------

out("font", "empty.ttf", b"")
out("font", "is-a-png.ttf", valid)
out("font", "is-text.ttf", "not a font at all\n" * 20)
out("font", "sfnt-header-only.ttf", b"\x00\x01\x00\x00\x00\x04\x00\x40\x00\x02\x00\x00")
tables = b"".join(tag + struct.pack(">III", 0, 0x10000000 + i, 0xffffffff)
                  for i, tag in enumerate([b"cmap", b"glyf", b"head", b"loca"]))
out("font", "tables-point-outside.ttf", b"\x00\x01\x00\x00\x00\x04\x00\x40\x00\x02\x00\x00" + tables)
out("font", "otto-garbage.otf", b"OTTO" + bytes((i * 7) & 0xff for i in range(500)))
out("font", "collection-empty.ttc", b"ttcf\x00\x01\x00\x00\x00\x00\x00\x00")
