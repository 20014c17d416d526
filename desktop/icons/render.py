"""Draws the four programs' application icons: usage render.py <repository root>.

Each icon is a scalable SVG built around the program's own picture (the
cartoon and the figure are taken from their sources in art/), and PNG copies at
the sizes that menus and software centres look for, rendered with rsvg-convert.
Needs Debian's librsvg2-bin; building does not: the results are committed.
"""

import os
import re
import subprocess
import sys

PREFIX = "org.formsprograms."
SIZES = (16, 24, 32, 48, 64, 128, 256)

TILE = """<rect x="16" y="16" width="224" height="224" rx="40" fill="{fill}" stroke="{stroke}" stroke-width="4"/>"""


def inner(path, view_box, x, y, size):
    """The drawing of an SVG file, shown through view_box in a size × size square at (x, y)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    # Ids of two nested drawings must not collide.
    name = os.path.splitext(os.path.basename(path))[0]
    body = re.sub(r'id="([^"]+)"', rf'id="{name}-\1"', body)
    body = re.sub(r'url\(#([^)]+)\)', rf'url(#{name}-\1)', body)
    body = re.sub(r'href="#([^"]+)"', rf'href="#{name}-\1"', body)
    return (f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="{view_box}" '
            f'preserveAspectRatio="xMidYMid meet">{body}</svg>')


def velmora(root):
    # The cartoon on a piece of the orange wallpaper, with the enlarging button's plus.
    cartoon = inner(os.path.join(root, "art/velmora/cartoon.svg"), "27 40 400 400", 40, 40, 176)
    return f"""
  <defs><linearGradient id="wall" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ffd36b"/><stop offset="1" stop-color="#f08a1c"/></linearGradient>
    <clipPath id="card"><rect x="40" y="40" width="176" height="176" rx="20"/></clipPath></defs>
  {TILE.format(fill="url(#wall)", stroke="#c8650e")}
  <g clip-path="url(#card)">{cartoon}</g>
  <circle cx="200" cy="200" r="36" fill="#1c3fd8" stroke="#ffffff" stroke-width="6"/>
  <path d="M 200 180 V 220 M 180 200 H 220" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>"""


def pippolo(root):
    # The figure, and the arrows that steer him.
    figure = inner(os.path.join(root, "art/pippolo/figure.svg"), "60 40 900 900", 30, 24, 190)
    arrow = '<path d="M 0 -16 L 14 8 L -14 8 Z" fill="#3a3a3a" transform="translate({x} {y}) rotate({a})"/>'
    arrows = "".join(arrow.format(x=x, y=y, a=a) for x, y, a in
                     ((196, 170, 0), (196, 214, 180), (174, 192, 270), (218, 192, 90)))
    return f"""
  <defs><clipPath id="inside"><rect x="18" y="18" width="220" height="220" rx="38"/></clipPath></defs>
  {TILE.format(fill="#ffffff", stroke="#b9c0c8")}
  <g clip-path="url(#inside)">{figure}</g>
  {arrows}"""


def corvanta(_root):
    # A coat hanger with a heart-shaped price tag: choosing an outfit within a budget.
    heart = "M 0 10 C -22 -8 -14 -30 0 -18 C 14 -30 22 -8 0 10 Z"
    return f"""
  <defs><linearGradient id="pink" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffc2d6"/><stop offset="1" stop-color="#e8628f"/></linearGradient>
    <linearGradient id="blue" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#d6ecff"/><stop offset="1" stop-color="#6fa8dc"/></linearGradient></defs>
  {TILE.format(fill="#ffffff", stroke="#b9c0c8")}
  <path d="M 128 96 C 128 82 112 74 112 62 C 112 50 122 44 130 44 C 140 44 146 52 146 60"
        fill="none" stroke="#55595e" stroke-width="8" stroke-linecap="round"/>
  <path d="M 128 96 L 40 150 C 32 156 36 166 46 166 L 210 166 C 220 166 224 156 216 150 Z"
        fill="none" stroke="#55595e" stroke-width="10" stroke-linejoin="round"/>
  <path d="M 172 166 L 176 186" stroke="#55595e" stroke-width="3"/>
  <g transform="translate(178 206) scale(1.6)"><path d="{heart}" fill="url(#pink)" stroke="#b03a62" stroke-width="1.5"/></g>
  <g transform="translate(92 204) scale(1.3)"><path d="{heart}" fill="url(#blue)" stroke="#3d6e9e" stroke-width="1.5"/></g>"""


def quorrel(_root):
    # The glossy globe over the lawn it bounces on.
    return """
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8fd0ff"/><stop offset="0.62" stop-color="#e6f6ff"/>
      <stop offset="0.62" stop-color="#6cc04a"/><stop offset="1" stop-color="#3f8f2c"/></linearGradient>
    <radialGradient id="ball" cx="0.36" cy="0.3" r="0.75">
      <stop offset="0" stop-color="#3d7ae0"/><stop offset="0.55" stop-color="#123c9c"/>
      <stop offset="1" stop-color="#04123f"/></radialGradient>
    <clipPath id="round"><circle cx="128" cy="116" r="78"/></clipPath>
  </defs>
  <rect x="16" y="16" width="224" height="224" rx="40" fill="url(#sky)" stroke="#2f6e22" stroke-width="4"/>
  <ellipse cx="128" cy="206" rx="62" ry="10" fill="#24561a" opacity="0.45"/>
  <circle cx="128" cy="116" r="78" fill="url(#ball)"/>
  <g clip-path="url(#round)" fill="none" stroke="#eef5ff" stroke-width="9">
    <ellipse cx="128" cy="116" rx="36" ry="80" transform="rotate(-28 128 116)"/>
    <ellipse cx="128" cy="116" rx="82" ry="30" transform="rotate(18 128 116)"/>
    <ellipse cx="128" cy="116" rx="80" ry="58" transform="rotate(64 128 116)"/>
  </g>
  <ellipse cx="104" cy="72" rx="34" ry="16" fill="#ffffff" opacity="0.45" transform="rotate(-20 104 72)"/>
  <circle cx="128" cy="116" r="78" fill="none" stroke="#020a26" stroke-width="3"/>"""


def main():
    root = sys.argv[1]
    out = os.path.join(root, "desktop", "icons")
    for draw in (velmora, pippolo, corvanta, quorrel):
        app_id = PREFIX + draw.__name__.capitalize()
        svg = os.path.join(out, app_id + ".svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
                    + draw(root) + "\n</svg>\n")
        for size in SIZES:
            folder = os.path.join(out, f"{size}x{size}")
            os.makedirs(folder, exist_ok=True)
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                            os.path.join(folder, app_id + ".png"), svg], check=True)
        print(f"  {app_id}")


if __name__ == "__main__":
    main()
