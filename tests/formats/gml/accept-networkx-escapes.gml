# written by hand in networkx's manner
graph [
  directed 1
  node [
    id "a&#34;b"
    label "&#1040;"
  ]
  node [
    id "c&amp;d"
    label "2"
  ]
  node [
    id 007
  ]
  edge [
    source "a&#34;b"
    target "c&amp;d"
    weight 2147483647
    tree 1
  ]
  edge [
    source "c&amp;d"
    target "a&#34;b"
    weight 2147483647
  ]
  edge [
    source 7
    target "c&amp;d"
    weight 1
    nested [ deeper [ deepest [ ] ] ]
  ]
]
