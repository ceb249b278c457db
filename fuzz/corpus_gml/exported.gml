graph [
  directed 0
  node [
    id 1
    label "1"
    x 37.0
    y 403.0
    graphics [
      x 37.0
      y 403.0
    ]
  ]
  node [
    id 2
    label "2"
    x 140.0
    y 168.0
    graphics [
      x 140.0
      y 168.0
    ]
  ]
  node [
    id 3
    label "3"
    x 666.0
    y 226.0
    graphics [
      x 666.0
      y 226.0
    ]
  ]
  node [
    id 4
    label "4"
    x 479936246.0
    y -443512883.0
    graphics [
      x 479936246.0
      y -443512883.0
    ]
  ]
  node [
    id 5
    label "5"
    x 240.0
    y 240.0
    graphics [
      x 240.0
      y 240.0
    ]
  ]
  node [
    id 6
    label "6"
    x 201.0
    y 458.0
    graphics [
      x 201.0
      y 458.0
    ]
  ]
  node [
    id 7
    label "7"
    x -2147483633.0
    y 2147483662.0
    graphics [
      x -2147483633.0
      y 2147483662.0
    ]
  ]
  edge [
    source 2
    target 3
    weight 2147483647
    tree 1
  ]
  edge [
    source 3
    target 4
    weight 1
    tree 1
  ]
  edge [
    source 1
    target 5
    weight 2147483647
    tree 0
  ]
  edge [
    source 3
    target 5
    weight 580
    tree 0
  ]
  edge [
    source 4
    target 5
    weight 266
    tree 1
  ]
  edge [
    source 1
    target 6
    weight 2147483647
    tree 0
  ]
  edge [
    source 3
    target 6
    weight 309590466
    tree 0
  ]
  edge [
    source 4
    target 6
    weight 2070025049
    tree 0
  ]
  edge [
    source 1
    target 7
    weight 2147483647
    tree 0
  ]
  edge [
    source 2
    target 7
    weight 1
    tree 1
  ]
]
