#!/usr/bin/env bash
# Draws the program's pictures (a crystal ball among stars) with ImageMagick, from fixed seeds so that
# every run gives the same pictures. Writes windows/pictures/{main,about,secret}.jpg, the same drawn at double
# size for screens scaled past 100 % ({main,about,secret}@2x.jpg), and icon-SIZE.png for every usual icon size.
set -euo pipefail
cd "$(dirname "$0")/../windows/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ball DIAMETER OUT [SCALE]: a glassy sphere lit from the upper left, with a violet mist inside, on
# transparency; at a SCALE above 1 the ball of DIAMETER/SCALE drawn that much larger, with the same mist.
ball() {
  local d=$1 out=$2 scale=${3:-1}
  local mist=(-seed 7 -size "$((d / scale))x$((d / scale))" plasma:fractal)
  ((scale == 1)) || mist+=(-resize "${d}x${d}")
  convert -size $((2 * d))x$((2 * d)) radial-gradient:'#f4f2ff'-'#24206e' \
    -crop "${d}x${d}+$((d * 7 / 10))+$((d * 7 / 10))" +repage "$work/light.png"
  convert "${mist[@]}" -colorspace gray -blur 0x$((d / 12 + 1)) -colorspace sRGB -type TrueColor \
    +level-colors '#3b1e8c','#c08cff' "$work/mist.png"
  convert "$work/light.png" "$work/mist.png" -compose blend -define compose:args=35 -composite \
    \( -size "${d}x${d}" xc:none -fill 'rgba(255,255,255,0.85)' \
       -draw "ellipse $((d * 33 / 100)),$((d * 28 / 100)) $((d / 8 + 1)),$((d / 12 + 1)) 0,360" -blur 0x$((d / 25 + 1)) \) \
    -compose over -composite \
    \( -size "${d}x${d}" xc:black -fill white -draw "circle $((d / 2)),$((d / 2)) $((d / 2)),1" \) \
    -alpha off -compose CopyOpacity -composite "$out"
}

# stars WIDTH HEIGHT COUNT SEED COLOUR: a draw command of small dots, placed by a seeded generator over a
# picture of WIDTH by HEIGHT at 1x, and at the same places, that much larger, at $scale.
stars() {
  awk -v w="$1" -v h="$2" -v n="$3" -v seed="$4" -v colour="$5" -v s="$scale" 'BEGIN {
    srand(seed); printf "fill %s ", colour
    for (i = 0; i < n; i++) { x = int(rand() * w); y = int(rand() * h); r = rand() < 0.15 ? 1.4 : 0.7
      printf "circle %d,%d %.1f,%d ", s * x, s * y, s * (x + r), s * y }
  }'
}

# at NUMBER...: the numbers of a 1x drawing at $scale, joined by commas (a point, a size).
at() {
  local IFS=, scaled=() n
  for n in "$@"; do scaled+=($((n * scale))); done
  echo "${scaled[*]}"
}

# stand DIAMETER: a gilded stand for a ball of that size at 1x, as an image of the ball's width at $scale.
stand() {
  local d=$(($1 * scale)) s=$scale
  convert -size "${d}x$((d / 3))" xc:none -fill '#6b4312' \
    -draw "polygon $((d / 5)),$((d / 3 - s)) $((d * 4 / 5)),$((d / 3 - s)) $((d * 2 / 3)),0 $((d / 3)),0" \
    -fill '#c8962e' -draw "ellipse $((d / 2)),$s $((d / 6)),$((d / 14)) 0,360" \
    -fill '#e6c065' -draw "ellipse $((d / 2)),$((d / 3 - 3 * s)) $((d * 3 / 10)),$((2 * s)) 180,360" "$work/stand.png"
}

# The three pictures at 1x, and drawn again at 2x for scaled screens.
for scale in 1 2; do
  suffix=$( ((scale == 1)) || echo "@${scale}x")

  # The main window: a pale dawn sky behind black text, with the ball in the free space on the right and,
  # below it, a dark readout with a golden rim where the probability shows in red.
  ball $((84 * scale)) "$work/ball.png" "$scale"
  stand 84
  convert -size "$(at 435 326 | tr , x)" gradient:'#fff6e8'-'#e4d8f6' \
    -draw "$(stars 435 326 70 11 '#d9b25a')" \
    -fill '#0b0714' -stroke '#c8962e' -strokewidth $((2 * scale)) \
    -draw "roundrectangle $(at 273 186) $(at 424 214) $(at 6 6)" -stroke none \
    "$work/stand.png" -geometry "+$(at 334)+$(at 152)" -composite \
    "$work/ball.png" -geometry "+$(at 334)+$(at 78)" -composite \
    -quality 90 "main$suffix.jpg"

  # The About window: the same ball, large and glowing, in a night sky.
  ball $((190 * scale)) "$work/ball.png" "$scale"
  stand 190
  convert -size "$(at 300 300 | tr , x)" radial-gradient:'#2a1a5e'-'#000000' \
    -draw "$(stars 300 300 120 23 '#f4f0ff')" \
    \( -size "$(at 300 300 | tr , x)" xc:none -fill '#7f6cff' -draw "circle $(at 150 125) $(at 150 15)" \
       -blur 0x$((18 * scale)) \) -compose screen -composite \
    -compose over "$work/stand.png" -geometry "+$(at 55)+$(at 218)" -composite \
    "$work/ball.png" -geometry "+$(at 55)+$(at 30)" -composite \
    -quality 90 "about$suffix.jpg"

  # The secret window: a deep night sky with a dim crescent moon and faint stars, dark enough for its red
  # text to stand out.
  convert -size "$(at 384 288 | tr , x)" radial-gradient:'#150c24'-'#030208' \
    -draw "$(stars 384 288 60 31 '#4a4058')" \
    \( -size "$(at 384 288 | tr , x)" xc:none -fill '#4e3f22' -draw "circle $(at 330 60) $(at 330 30)" \
       \( -size "$(at 384 288 | tr , x)" xc:none -fill black -draw "circle $(at 343 52) $(at 343 26)" \) \
       -compose DstOut -composite \) \
    -compose over -composite \
    -quality 90 "secret$suffix.jpg"
done

# The icon, drawn afresh at each size; stored with 8 bits a channel and no time stamps.
scale=1
for size in 16 22 24 32 48 64 128 256; do
  ball "$size" "$work/icon.png"
  convert "$work/icon.png" -depth 8 -define png:exclude-chunks=date,time "icon-$size.png"
done

# The Windows program's icon: the same drawings in one icon file.
convert icon-16.png icon-24.png icon-32.png icon-48.png icon-64.png icon-256.png oraculon.ico
