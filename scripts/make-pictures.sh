#!/usr/bin/env bash
# Draws the program's pictures (a crystal ball among stars) with ImageMagick, from fixed seeds so that
# every run gives the same pictures. Writes windows/pictures/{main,about,secret}.jpg and icon-SIZE.png for every usual icon size.
set -euo pipefail
cd "$(dirname "$0")/../windows/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ball DIAMETER OUT: a glassy sphere lit from the upper left, with a violet mist inside, on transparency.
ball() {
  local d=$1 out=$2
  convert -size $((2 * d))x$((2 * d)) radial-gradient:'#f4f2ff'-'#24206e' \
    -crop "${d}x${d}+$((d * 7 / 10))+$((d * 7 / 10))" +repage "$work/light.png"
  convert -seed 7 -size "${d}x${d}" plasma:fractal -colorspace gray -blur 0x$((d / 12 + 1)) -colorspace sRGB -type TrueColor \
    +level-colors '#3b1e8c','#c08cff' "$work/mist.png"
  convert "$work/light.png" "$work/mist.png" -compose blend -define compose:args=35 -composite \
    \( -size "${d}x${d}" xc:none -fill 'rgba(255,255,255,0.85)' \
       -draw "ellipse $((d * 33 / 100)),$((d * 28 / 100)) $((d / 8 + 1)),$((d / 12 + 1)) 0,360" -blur 0x$((d / 25 + 1)) \) \
    -compose over -composite \
    \( -size "${d}x${d}" xc:black -fill white -draw "circle $((d / 2)),$((d / 2)) $((d / 2)),1" \) \
    -alpha off -compose CopyOpacity -composite "$out"
}

# stars WIDTH HEIGHT COUNT SEED COLOUR: a draw command of small dots, placed by a seeded generator.
stars() {
  awk -v w="$1" -v h="$2" -v n="$3" -v seed="$4" -v colour="$5" 'BEGIN {
    srand(seed); printf "fill %s ", colour
    for (i = 0; i < n; i++) { x = int(rand() * w); y = int(rand() * h); r = rand() < 0.15 ? 1.4 : 0.7
      printf "circle %d,%d %.1f,%d ", x, y, x + r, y }
  }'
}

# stand DIAMETER: a gilded stand for a ball of that size, as an image of the ball's width.
stand() {
  local d=$1
  convert -size "${d}x$((d / 3))" xc:none -fill '#6b4312' \
    -draw "polygon $((d / 5)),$((d / 3 - 1)) $((d * 4 / 5)),$((d / 3 - 1)) $((d * 2 / 3)),0 $((d / 3)),0" \
    -fill '#c8962e' -draw "ellipse $((d / 2)),1 $((d / 6)),$((d / 14)) 0,360" \
    -fill '#e6c065' -draw "ellipse $((d / 2)),$((d / 3 - 3)) $((d * 3 / 10)),2 180,360" "$work/stand.png"
}

# The main window: a pale dawn sky behind black text, with the ball in the free space on the right and,
# below it, a dark readout with a golden rim where the probability shows in red.
ball 84 "$work/ball.png"
stand 84
convert -size 435x326 gradient:'#fff6e8'-'#e4d8f6' \
  -draw "$(stars 435 326 70 11 '#d9b25a')" \
  -fill '#0b0714' -stroke '#c8962e' -strokewidth 2 -draw "roundrectangle 273,186 424,214 6,6" -stroke none \
  "$work/stand.png" -geometry +334+152 -composite \
  "$work/ball.png" -geometry +334+78 -composite \
  -quality 90 main.jpg

# The About window: the same ball, large and glowing, in a night sky.
ball 190 "$work/ball.png"
stand 190
convert -size 300x300 radial-gradient:'#2a1a5e'-'#000000' \
  -draw "$(stars 300 300 120 23 '#f4f0ff')" \
  \( -size 300x300 xc:none -fill '#7f6cff' -draw "circle 150,125 150,15" -blur 0x18 \) -compose screen -composite \
  -compose over "$work/stand.png" -geometry +55+218 -composite \
  "$work/ball.png" -geometry +55+30 -composite \
  -quality 90 about.jpg

# The secret window: a deep night sky with a dim crescent moon and faint stars, dark enough for its red
# text to stand out.
convert -size 384x288 radial-gradient:'#150c24'-'#030208' \
  -draw "$(stars 384 288 60 31 '#4a4058')" \
  \( -size 384x288 xc:none -fill '#4e3f22' -draw "circle 330,60 330,30" \
     \( -size 384x288 xc:none -fill black -draw "circle 343,52 343,26" \) -compose DstOut -composite \) \
  -compose over -composite \
  -quality 90 secret.jpg

# The icon, drawn afresh at each size; stored with 8 bits a channel and no time stamps.
for size in 16 22 24 32 48 64 128 256; do
  ball "$size" "$work/icon.png"
  convert "$work/icon.png" -depth 8 -define png:exclude-chunks=date,time "icon-$size.png"
done

# The Windows program's icon: the same drawings in one icon file.
convert icon-16.png icon-24.png icon-32.png icon-48.png icon-64.png icon-256.png oraculon.ico
