#!/usr/bin/env python3
"""Draws the pictures and makes the two sounds of the template-2 exercise player.

Pictures with ImageMagick's convert, sounds as tones from sox encoded to MP3 by
GStreamer's LAME encoder (sox here writes no MP3). Run once from the repository
root; the files are committed in resources/html5/exc/src/tmpl2/ and packed into
the player archive (resources/html5/exc/src/players.cmake).
"""
import os
import subprocess
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
OUT = os.path.join(ROOT, 'resources', 'html5', 'exc', 'src', 'tmpl2')
FONT = 'DejaVu-Sans-Bold'


def convert(name, args):
    subprocess.run(['convert'] + args + ['-strip', os.path.join(OUT, name)], check=True)


def button(name, size, colour, draws):
    """A round button: a coloured disc with a white rim and white shapes on it."""
    s = size
    args = ['-size', f'{s}x{s}', 'xc:none',
            '-fill', colour, '-stroke', 'white', '-strokewidth', '3',
            '-draw', f'circle {s / 2 - 0.5},{s / 2 - 0.5} {s / 2 - 0.5},3']
    for draw in draws:
        args += ['-fill', 'white', '-stroke', 'white', '-strokewidth', '3', '-draw', draw]
    convert(name, args)


def main():
    os.makedirs(OUT, exist_ok=True)
    # The screen: a soft blue gradient with a paler band at the top.
    convert('bg1.png', ['-size', '1024x768', 'gradient:#dcebf7-#9cc3e4',
                        '-fill', '#ffffff80', '-draw', 'rectangle 0,0 1024,60'])
    # The exercise area: a sheet of squared paper.
    convert('bg3.png', ['-size', '800x640', 'xc:#fffdf4',
                        '-stroke', '#d8e4ee', '-strokewidth', '1',
                        '-draw', ' '.join(f'line {x},0 {x},640' for x in range(0, 800, 20)),
                        '-draw', ' '.join(f'line 0,{y} 800,{y}' for y in range(0, 640, 20)),
                        '-stroke', '#e9a0a0', '-strokewidth', '2', '-draw', 'line 40,0 40,640'])
    # The help panel: a pale card with a rounded edge.
    convert('hlp_bg.png', ['-size', '200x640', 'xc:none', '-fill', '#fff6cf',
                           '-stroke', '#c9a93a', '-strokewidth', '3',
                           '-draw', 'roundrectangle 2,2 197,637 14,14'])
    # The answer button background.
    convert('btn_blb.png', ['-size', '200x70', 'xc:none', '-fill', '#f2c53d',
                            '-stroke', '#a07a10', '-strokewidth', '3',
                            '-draw', 'roundrectangle 2,2 197,67 30,30'])
    button('hlp_btn.png', 50, '#3b6fd8', [])
    subprocess.run(['convert', os.path.join(OUT, 'hlp_btn.png'), '-font', FONT, '-pointsize', '30',
                    '-fill', 'white', '-gravity', 'center', '-annotate', '+0+1', '?',
                    os.path.join(OUT, 'hlp_btn.png')], check=True)
    button('close.png', 32, '#d23c3c', ['line 10,10 21,21', 'line 21,10 10,21'])
    button('rst_btn.png', 50, '#3a9b4a', ['fill none arc 13,13 37,37 40,320',
                                         'polygon 37,12 38,24 27,20'])
    button('snd_btn.png', 50, '#e48a1c', ['polygon 12,20 19,20 27,12 27,38 19,30 12,30',
                                         'fill none arc 24,16 36,34 -60,60'])
    button('cfg_btn.png', 50, '#6b6f78', ['fill none circle 25,25 25,17',
                                         'line 25,9 25,13 line 25,37 25,41 line 9,25 13,25 line 37,25 41,25'])
    for name, points in (('next.png', '38,22 60,22 60,12 82,22 60,33 60,23 38,23'),
                         ('prev.png', '59,22 37,22 37,12 15,22 37,33 37,23 59,23')):
        convert(name, ['-size', '97x45', 'xc:none', '-fill', '#3b6fd8', '-stroke', 'white',
                       '-strokewidth', '2', '-draw', 'roundrectangle 1,1 95,43 12,12',
                       '-fill', 'white', '-draw', f'polygon {points}'])

    # Sounds: a rising pair of tones for a right answer, a low buzz for a wrong one.
    with tempfile.TemporaryDirectory() as box:
        for name, synth in (('ok.mp3', ['synth', '0.12', 'sine', '660', ':', 'synth', '0.2', 'sine', '990']),
                            ('err.mp3', ['synth', '0.35', 'square', '150'])):
            wav = os.path.join(box, name + '.wav')
            subprocess.run(['sox', '-n', '-r', '44100', '-c', '1', wav] + synth
                           + ['fade', '0.01', '0', '0.05', 'vol', '0.5'], check=True)
            subprocess.run(['gst-launch-1.0', '-q', 'filesrc', f'location={wav}', '!', 'wavparse', '!',
                            'audioconvert', '!', 'lamemp3enc', 'bitrate=64', 'target=bitrate', '!',
                            'filesink', f'location={os.path.join(OUT, name)}'], check=True)


if __name__ == '__main__':
    main()
